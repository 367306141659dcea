/*
 * Turns "tag<TAB>text" lines into the stored fields of a career log, whose file lies in the
 * fixture's temporary folder. The lines are first gathered by tag, then written one tag at a time.
 */
#include "CareerLogFixture.h"

#include "model/careerdata/CPersonalInfo.h"
#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/CareerLogLayout.h"
#include "core/CStringList.h"

#include <QFile>
#include <QMap>
#include "TestPaths.h"

CareerLogFixture::CareerLogFixture(const QStringList& lines) : m_info(std::make_shared<CPersonalInfo>())
{
    m_info->Create(0, m_folder.filePath(QStringLiteral("careerlog.mst")));
    fill(*m_info, lines);
}

void CareerLogFixture::fill(CPersonalInfo& careerLog, const QStringList& lines)
{
    QMap<int, QStringList> fields;
    for (const QString& line : lines) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const int tab = line.indexOf(QLatin1Char('\t'));
        // Splits at the first tab only: "10\t^nAna" adds "^nAna" under 10. A repeated tag gathers
        // its texts in line order.
        fields[line.left(tab).toInt()] << line.mid(tab + 1).replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
    }
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        CStringList occurrences;
        for (const QString& text : it.value())
            occurrences.AddTail(text);
        careerLog.DB()->setFields(occurrences, it.key(), true, CareerLogShelf::Stored);
    }
}

QStringList CareerLogFixture::longCareer()
{
    QFile file(QStringLiteral(BM_SOURCE_DIR "/tests/generation/data/fixtures/long_career.txt"));
    // An unreadable file gives an empty list and reports nothing itself.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}
