/*
 * Checks the spelling of a text and words the report on its mistakes. passes splits the text,
 * drops words not worth checking, and asks a shared SpellService for verdicts; the words judged
 * wrong go to m_misspelled, from which makeErrorReport builds m_report for Report to send. When
 * verdicts are missing and the box can be checked again, the lookup runs in the background and
 * m_pending marks the result as provisional.
 */
#include "wizard/CSpellMistake.h"

#include "core/CString.h"
#include "core/ErrorGuard.h"
#include "platform/spell/SpellChecker.h"
#include "platform/spell/SpellService.h"
#include "services/GApp.h"
#include "core/GString.h"
#include "wizard/GAdviceLanguage.h"
#include "wizard/GCheckContext.h"
#include "wizard/GSemanticMistakes.h"
#include "wizard/IReportSemanticMistake.h"

namespace {

constexpr int FollowingWords = 12000;
constexpr int MisspelledWord = 12001;
constexpr int PossibleCorrections = 12002;
constexpr int NoSuggestions = 8758;
const QString CrLf = QStringLiteral("\r\n");

// Goes through GAdviceLanguage to pick the text id, whereas NoSuggestions is read from the string
// table directly.
QString adviceText(int id)
{
    return GString::rcString(GAdviceLanguage::textId(id));
}

} // namespace

CSpellMistake::CSpellMistake()
{
    guarded("CSpellMistake", "Class_Initialize", [&] {
        const QString lexicon =
            CString(GString::rcString(GAdviceLanguage::lexiconId())).SubField(QStringLiteral("t"));
        // Leaves before a service is fetched or m_opened is set; IsOk tests m_opened before
        // anything can reach m_service.
        if (lexicon.isEmpty())
            return;
        // One dictionary for every check of the run, loaded on its own thread.
        m_service = SpellService::forLexicon(GApp::LexPath() + lexicon, GApp::LexPath() + QStringLiteral("custom.dic"));
        m_use = m_service->use();
        m_opened = m_service->available();
        // The word splitter's expression is compiled now, not in the first pass.
        SpellChecker::withoutAddresses(QString());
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
    // Comes before the lookup, so that ignored words neither cost a lookup nor hold up the result.
    cleanUpList(words);
    if (!m_service->knowsAll(words)) {
        const GCheckContext::Box* box = GCheckContext::current();
        if (box && box->checkAgain) {
            // Looked up behind the window; the box is checked again when they arrive.
            m_pending = true;
            // Clears the findings of the previous text, which would otherwise stand beside a
            // result not yet known. The false returned below means "not passed yet", not
            // "misspelled".
            m_misspelled.clear();
            m_report.clear();
            m_service->lookUpLater(words, box->checkAgain);
            return false;
        }
        // No box can be called back here, so the verdicts must be there before filterMisspelled
        // reads them.
        m_service->lookUpNow(words);
    }
    m_pending = false;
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
    guarded("CSpellMistake", "ISemanticMistake_Report", [&] {
        // A text still being looked up reports nothing yet (an empty report).
        tellErrorReporter(m_pending ? QString() : m_report);
    });
}

void CSpellMistake::cleanUpList(QStringList& words) const
{
    guarded("CSpellMistake", "cleanUpList", [&] {
        // Runs backwards so that a removal does not shift the words still to be tested. The empty
        // test comes first because at(0) needs a character. From "3rd", "NATO" and "teh", just
        // "teh" remains.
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
        for (qsizetype i = words.size() - 1; i >= 0; --i) {
            const SpellService::Verdict* verdict = m_service->verdict(words.at(i));
            // A word without a verdict is dropped as if it were known, so a failed lookup does not
            // accuse the user.
            if (!verdict || verdict->known)
                words.removeAt(i);
        }
    });
}

QStringList CSpellMistake::getSuggestions(const QString& word) const
{
    return guarded("CSpellMistake", "getSuggestions", QStringList(), [&] {
        const SpellService::Verdict* verdict = m_service->verdict(word);
        return verdict ? verdict->suggestions : QStringList();
    });
}

// Reads m_misspelled, so passes must fill that first. For "teh" and "wrk" the opening line ends in
// "<b>teh</b>, <b>wrk</b>. ", followed by a block for each word with its suggestions.
QString CSpellMistake::makeErrorReport() const
{
    return guarded("CSpellMistake", "makeErrorReport", QString(), [&] {
        if (m_misspelled.isEmpty())
            return QString();
        // The table's texts come trimmed: the blanks after them are ours.
        QString report = adviceText(FollowingWords) + QLatin1Char(' ');
        for (qsizetype i = 0; i < m_misspelled.size(); ++i) {
            const bool last = i == m_misspelled.size() - 1;
            report += QStringLiteral("<b>") + m_misspelled.at(i)
                + (last ? QStringLiteral("</b>. ") : QStringLiteral("</b>, "));
        }
        report += CrLf + CrLf;
        for (const QString& word : m_misspelled) {
            report += adviceText(MisspelledWord) + QLatin1Char(' ') + word + CrLf;
            report += adviceText(PossibleCorrections) + QLatin1Char(' ');
            const QStringList suggestions = getSuggestions(word);
            // Also the case when the word has no verdict, as getSuggestions then returns an empty
            // list. The text is lowered because it continues the line begun above.
            if (suggestions.isEmpty())
                report += GString::rcString(NoSuggestions).toLower() + CrLf;
            else
                report += suggestions.join(QStringLiteral(", ")) + QStringLiteral(". ");
            report += CrLf + CrLf;
        }
        return report;
    });
}
