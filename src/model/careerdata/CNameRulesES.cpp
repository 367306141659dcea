/*
 * Splits a raw Spanish name into treatment, first name, last name and suffix, and marks it as
 * doubtful when the split is unsure. Known words are taken off both ends first; the number of
 * words left then decides where the given names end. The results stay in members that the
 * constructor's base class shares with the analysis.
 */
#include "model/careerdata/CNameRulesES.h"

#include "core/ErrorGuard.h"
#include "core/QXUTIL.h"

CNameRulesES::CNameRulesES()
    : CNameRulesBase({QStringLiteral("D"), QStringLiteral("Don"), QStringLiteral("Doña"),
                      QStringLiteral("Dr"), QStringLiteral("Dra"), QStringLiteral("D.ª"), QStringLiteral("Dª"),
                      QStringLiteral("Dña"), QStringLiteral("Ing"), QStringLiteral("Lic"),
                      QStringLiteral("Prof"), QStringLiteral("Sr"), QStringLiteral("Sra"),
                      QStringLiteral("Srta")},
                     {QStringLiteral("Jr"), QStringLiteral("Jr.")})
{
}

bool CNameRulesES::isTreatment(const QString& word) const
{
    // "Sr." is as much a treatment as "Sr", as in the title tables.
    return m_treatments.contains(word)
        || (word.endsWith(QLatin1Char('.')) && m_treatments.contains(word.chopped(1)));
}

void CNameRulesES::analize(const QString& sRawName)
{
    // The parts are not cleared first: a rules object serves one analysis.
    const bool done = guarded("CNameRulesES", "INameRules_analize", false, [&] {
        const QString text = QXUTIL::TrimEx(sRawName);
        m_isWeird = hasWeirdChars(text);
        QStringList w = words(text);
        // With fewer than two words the lists are not consulted, so a lone "Sr" ends up as the
        // first name.
        if (w.size() < 2) {
            m_isWeird = true;
        } else {
            // There are at least two words here, so one is still left for w.last() once a
            // treatment is taken. "Sr Jr" loses both and reaches case 0.
            if (isTreatment(w.first()))
                m_treatment = w.takeFirst();
            if (m_suffixes.contains(w.last()))
                m_suffix = w.takeLast();
        }
        switch (w.size()) {
        case 0:
            m_isWeird = true;
            break;
        case 1:
            m_isWeird = true;
            m_firstName = w.at(0);
            break;
        case 2:
        // "Ana García López" gives "Ana" and "García López"; a fourth word moves the border, so
        // "Juan Carlos García López" gives two given names.
        case 3:
            m_firstName = w.at(0);
            m_lastName = w.mid(1).join(QLatin1Char(' '));
            break;
        case 4:
            m_firstName = w.mid(0, 2).join(QLatin1Char(' '));
            m_lastName = w.mid(2).join(QLatin1Char(' '));
            break;
        default:
            m_isWeird = true;
            m_firstName = w.mid(0, 2).join(QLatin1Char(' '));
            m_lastName = w.mid(2).join(QLatin1Char(' '));
            break;
        }
        return true;
    });
    // The lambda returns true at its end, so false here is the fallback handed to guarded.
    if (!done)
        m_isWeird = true;
}
