#include "wizard/CSpellMistake.h"

#include "core/CString.h"
#include "core/ErrorGuard.h"
#include "platform/spell/CSpell.h"
#include "platform/spell/SpellChecker.h"
#include "services/GApp.h"
#include "core/GString.h"
#include "wizard/GSemanticMistakes.h"
#include "wizard/IReportSemanticMistake.h"

namespace {

constexpr int EnglishLexicon = 8740;
constexpr int FollowingWords = 12000;
constexpr int MisspelledWord = 12001;
constexpr int PossibleCorrections = 12002;
constexpr int NoSuggestions = 8758;
// The words remembered between checks before the memory starts again.
constexpr qsizetype kMostRemembered = 20000;
const QString CrLf = QStringLiteral("\r\n");

} // namespace

CSpellMistake::CSpellMistake()
{
    guarded("CSpellMistake", "Class_Initialize", [&] {
        m_spell = std::make_unique<CSpell>();
        m_control = m_spell->spellChecker();
        const QString lexicon = CString(GString::rcString(EnglishLexicon)).SubField(QStringLiteral("t"));
        m_opened = m_control && !lexicon.isEmpty()
            && m_control->OpenDictionaries(GApp::LexPath() + lexicon,
                                           GApp::LexPath() + QStringLiteral("custom.dic"));
    });
}

CSpellMistake::~CSpellMistake() = default;

bool CSpellMistake::IsOk(const QString& text)
{
    // Without dictionaries nothing is judged and nobody is told.
    if (!m_opened)
        return true;
    return CLeafMistake::IsOk(text);
}

bool CSpellMistake::passes(const QString& text)
{
    QStringList words = GSemanticMistakes::words(text, GSemanticMistakes::WordsFor::Spelling);
    cleanUpList(words);
    filterMisspelled(words);
    m_misspelled = words;
    if (words.isEmpty()) {
        m_report.clear();
        return true;
    }
    m_report = makeErrorReport();
    return false;
}

void CSpellMistake::Report()
{
    guarded("CSpellMistake", "ISemanticMistake_Report", [&] { tellErrorReporter(m_report); });
}

void CSpellMistake::cleanUpList(QStringList& words) const
{
    guarded("CSpellMistake", "cleanUpList", [&] {
        for (qsizetype i = words.size() - 1; i >= 0; --i) {
            const QString& w = words.at(i);
            if (w.isEmpty() || (w.at(0) >= QLatin1Char('0') && w.at(0) <= QLatin1Char('9'))
                || GString::IsUpperCase(w))
                words.removeAt(i);
        }
    });
}

void CSpellMistake::filterMisspelled(QStringList& words) const
{
    guarded("CSpellMistake", "filterMisspelled", [&] {
        if (m_known.size() > kMostRemembered)
            m_known.clear();
        for (qsizetype i = words.size() - 1; i >= 0; --i) {
            const QString& word = words.at(i);
            auto known = m_known.constFind(word);
            if (known == m_known.constEnd())
                known = m_known.insert(word, m_control->CheckWord(word));
            if (known.value())
                words.removeAt(i);
        }
    });
}

QStringList CSpellMistake::getSuggestions(const QString& word) const
{
    return guarded("CSpellMistake", "getSuggestions", QStringList(), [&] {
        if (const auto found = m_suggested.constFind(word); found != m_suggested.constEnd())
            return found.value();
        if (m_suggested.size() > kMostRemembered)
            m_suggested.clear();
        QStringList suggestions;
        for (int i = 0;; ++i) {
            const QString s = m_control->Suggestion(word, i);
            if (s.isEmpty())
                break;
            suggestions.append(s);
        }
        m_suggested.insert(word, suggestions);
        return suggestions;
    });
}

QString CSpellMistake::makeErrorReport() const
{
    return guarded("CSpellMistake", "makeErrorReport", QString(), [&] {
        if (m_misspelled.isEmpty())
            return QString();
        // The table's texts come trimmed: the blanks after them are ours.
        QString report = GString::rcString(FollowingWords) + QLatin1Char(' ');
        for (qsizetype i = 0; i < m_misspelled.size(); ++i) {
            const bool last = i == m_misspelled.size() - 1;
            report += QStringLiteral("<b>") + m_misspelled.at(i)
                + (last ? QStringLiteral("</b>. ") : QStringLiteral("</b>, "));
        }
        report += CrLf + CrLf;
        for (const QString& word : m_misspelled) {
            report += GString::rcString(MisspelledWord) + QLatin1Char(' ') + word + CrLf;
            report += GString::rcString(PossibleCorrections) + QLatin1Char(' ');
            const QStringList suggestions = getSuggestions(word);
            if (suggestions.isEmpty())
                report += GString::rcString(NoSuggestions).toLower() + CrLf;
            else
                report += suggestions.join(QStringLiteral(", ")) + QStringLiteral(". ");
            report += CrLf + CrLf;
        }
        return report;
    });
}
