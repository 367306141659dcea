/*
 * Reads dump files from the test data directory and turns their lines into an IsisRecord, so that
 * a test can run on a stored record.
 */
#pragma once

#include "platform/isis/IsisRecord.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <ostream>
#include "TestPaths.h"

namespace PftTestSupport {

inline QString readText(const QString& path)
{
    QFile f(path);
    // A file that does not open reads as a null string, which then gives a record without fields.
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

inline QString dataPath(const QString& name)
{
    return QStringLiteral(BM_TEST_DATA_DIR "/") + name;
}

// A record from dump lines "<tag>text</tag>".
inline IsisRecord recordFromDump(const QString& dump, int mfn = 1)
{
    IsisRecord r;
    r.mfn = mfn;
    // The back reference wants the closing tag to equal the opening one; other lines are skipped
    // without an error.
    static const QRegularExpression line(QStringLiteral("^<(\\d+)>(.*)</\\1>$"));
    for (const QString& l : dump.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const auto m = line.match(l.trimmed());
        if (m.hasMatch())
            r.fields.push_back(IsisField{m.captured(1).toInt(), m.captured(2)});
    }
    return r;
}

inline IsisRecord careerLog()
{
    return recordFromDump(readText(dataPath(QStringLiteral("career.dump"))));
}

} // namespace PftTestSupport
