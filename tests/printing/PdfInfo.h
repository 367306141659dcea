#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// What pdfinfo says of a PDF file.
namespace PdfInfo {

// The value of one of pdfinfo's lines ("Pages", "Page size"), or "" when it could not be read.
inline QString field(const QString& path, const QString& name)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return QString();
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(name + QLatin1Char(':')))
            return line.mid(name.size() + 1).simplified();
    return QString();
}

inline int pages(const QString& path)
{
    const QString value = field(path, QStringLiteral("Pages"));
    return value.isEmpty() ? -1 : value.toInt();
}

// The first page's size in points, rounded: "612x792".
inline QString pageSize(const QString& path)
{
    const QStringList parts = field(path, QStringLiteral("Page size")).split(QLatin1Char(' '));
    if (parts.size() < 3)
        return QStringLiteral("<pdfinfo failed>");
    return QStringLiteral("%1x%2").arg(qRound(parts[0].toDouble())).arg(qRound(parts[2].toDouble()));
}

} // namespace PdfInfo
