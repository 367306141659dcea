/*
 * Splits a US name into treatment, first name, last name and suffix. A comma sends the text
 * through split and assign twice, last name before first name; without one a single pass divides
 * the words by their number. Both passes work on m_words, which split fills and
 * takeTreatmentAndSuffix shortens before assign reads it. Treatment and suffix are appended to, so
 * words found in either half add up.
 */
#include "model/careerdata/CNameRulesUS.h"

#include "core/ErrorGuard.h"
#include "core/QXUTIL.h"

CNameRulesUS::CNameRulesUS()
    : CNameRulesBase(
        {QStringLiteral("Dr"), QStringLiteral("Mr"), QStringLiteral("Mrs"), QStringLiteral("Ms"),
         QStringLiteral("Prof"), QStringLiteral("Sir"), QStringLiteral("Lady"),
         QStringLiteral("Lord")},
        {QStringLiteral("BA"),     QStringLiteral("BS"),    QStringLiteral("BSc"),
         QStringLiteral("Ch B"),   QStringLiteral("D Litt"), QStringLiteral("D Phil"),
         QStringLiteral("D Sc"),   QStringLiteral("Dr"),    QStringLiteral("Dr Sc"),
         QStringLiteral("Hon"),    QStringLiteral("Hons"),  QStringLiteral("I"),
         QStringLiteral("II"),     QStringLiteral("III"),   QStringLiteral("IV"),
         QStringLiteral("Jnr"),    QStringLiteral("Jr"),    QStringLiteral("Junior"),
         QStringLiteral("LL B"),   QStringLiteral("MB"),    QStringLiteral("MC"),
         QStringLiteral("MD"),     QStringLiteral("MSc"),   QStringLiteral("Ph D"),
         QStringLiteral("Senior"), QStringLiteral("Sr")})
{
}

void CNameRulesUS::analize(const QString& sRawName)
{
    const bool done = guarded("CNameRulesUS", "INameRules_analize", false, [&] {
        // The parts must start empty, as treatment and suffix are built with += and would
        // otherwise carry over from an earlier name.
        m_treatment.clear();
        m_firstName.clear();
        m_lastName.clear();
        m_suffix.clear();
        m_isWeird = false;
        m_words.clear();

        const QString text = QXUTIL::TrimEx(sRawName);
        if (text.isEmpty()) {
            m_isWeird = true;
            return true;
        }
        // The first comma divides the text; a later one stays in the first-name part.
        const int comma = text.indexOf(QLatin1Char(','));
        if (comma >= 0) {
            split(text.left(comma));
            assign(Mode::LastName);
            // The first-name part's character test replaces the last-name part's.
            split(QXUTIL::TrimEx(text.mid(comma + 1)));
            assign(Mode::FirstName);
        } else {
            split(text);
            // The words are counted before treatment and suffix are taken out: "Dr John Smith Jr"
            // counts as four.
            if (m_words.size() < 2 || m_words.size() > 5)
                m_isWeird = true;
            assign(Mode::Plain);
        }
        return true;
    });
    if (!done)
        m_isWeird = true;
}

void CNameRulesUS::split(const QString& text)
{
    // Cleared before the empty test, so that "Smith," does not hand the words of the last-name
    // half to the first-name half.
    m_words.clear();
    if (text.isEmpty())
        return;
    m_isWeird = hasWeirdChars(text);
    m_words = words(text);
}

// Gives the index of the first word found in the list, or -1. "jr." is looked up as "jr" and
// matches "Jr".
int CNameRulesUS::findIn(const QStringList& words, const QStringList& list)
{
    for (int i = 0; i < words.size(); ++i) {
        const QString& w = words.at(i);
        const QString key = w.endsWith(QLatin1Char('.')) ? w.chopped(1) : w;
        if (list.contains(key, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

void CNameRulesUS::takeTreatmentAndSuffix()
{
    // A treatment takes every word before it along, nearest first.
    const int t = findIn(m_words, m_treatments);
    // In "Hello Mr John" t is 1: the treatment becomes "Mr Hello", "John" remains, and the word
    // before the treatment makes the name doubtful.
    if (t >= 0) {
        for (int i = t; i >= 0; --i)
            m_treatment += QLatin1Char(' ') + m_words.at(i);
        m_words.erase(m_words.begin(), m_words.begin() + t + 1);
        if (t > 0)
            m_isWeird = true;
    }
    // A suffix takes every word after it along, last word first.
    const int s = findIn(m_words, m_suffixes);
    // Searched after the treatment is gone because "Dr" is in both lists: in "Dr John Smith" it
    // would otherwise count as a suffix and take the whole name along. In "John Smith Jr MD" s is
    // 2 of 4 words, so the suffix becomes "MD Jr" and the name is doubtful.
    if (s >= 0) {
        if (s != m_words.size() - 1)
            m_isWeird = true;
        for (int i = m_words.size() - 1; i >= s; --i)
            m_suffix += QLatin1Char(' ') + m_words.at(i);
        m_words.erase(m_words.begin() + s, m_words.end());
    }
}

void CNameRulesUS::assign(Mode mode)
{
    try {
        takeTreatmentAndSuffix();
        const QStringList& w = m_words;
        switch (mode) {
        case Mode::LastName:
            m_lastName = w.join(QLatin1Char(' '));
            break;
        case Mode::FirstName:
            m_firstName = w.join(QLatin1Char(' '));
            break;
        case Mode::Plain:
            if (w.isEmpty()) {
                m_isWeird = true;
            } else if (w.size() == 1) {
                m_firstName = w.at(0);
            } else if (w.size() == 2) {
                m_firstName = w.at(0);
                m_lastName = w.at(1);
            } else if (w.size() == 3) {
                // "Mary Ann Smith" gives "Mary" and "Ann Smith", while "Mary Ann Smith Jones"
                // gives "Mary Ann" and "Smith Jones".
                m_firstName = w.at(0);
                m_lastName = w.mid(1).join(QLatin1Char(' '));
            } else {
                m_firstName = w.mid(0, 2).join(QLatin1Char(' '));
                m_lastName = w.mid(2).join(QLatin1Char(' '));
            }
            break;
        }
        // Treatment and suffix were built with a blank before each word; the leading one goes
        // here.
        m_treatment = QXUTIL::TrimEx(m_treatment);
        m_firstName = QXUTIL::TrimEx(m_firstName);
        m_lastName = QXUTIL::TrimEx(m_lastName);
        m_suffix = QXUTIL::TrimEx(m_suffix);
    } catch (...) {
        // Not reported: the parts are simply left empty.
        m_treatment.clear();
        m_firstName.clear();
        m_lastName.clear();
        m_suffix.clear();
    }
}
