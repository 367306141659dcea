// What a Spanish edition shows from the string table is Spanish: the entries
// the writing advice replaces are read through their Spanish ids, and only the
// entries that the United States editions alone reach stay in English.
#include "RecordingReporters.h"

#include "core/GString.h"
#include "wizard/GAdviceLanguage.h"

#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>

namespace {

// Reached by the United States editions alone.
const int kUnitedStatesOnly[] = {
    2062, // the grade in the major: only their education page has majors
};

// Words of English that are no words of Spanish, nor of the print formats' language;
// "OK" names a button that the Spanish editions call "Aceptar".
const QRegularExpression kEnglish(
    QStringLiteral("(?<![\\w'])(the|your|you|is|are|of|to|with|this|that|for|how|too|seems|found|please|click|"
                   "should|must|will|have|which|abstract|survey|salary|worth|major|misspelled|possible|don't|ok)"
                   "(?![\\w'])"),
    QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);

// Every id of the string table.
std::vector<int> allIds()
{
    std::vector<int> ids;
    for (int id = 0; id < 100000; ++id)
        if (GString::hasString(id))
            ids.push_back(id);
    return ids;
}

} // namespace

TEST(EditionLanguage, TheSpanishEditionsReachNoEnglishText)
{
    const AdviceLanguage spanish(QLocale::Spanish);
    const std::vector<int> ids = allIds();
    ASSERT_GT(ids.size(), 1000u);
    for (int id : ids) {
        if (std::find(std::begin(kUnitedStatesOnly), std::end(kUnitedStatesOnly), id) != std::end(kUnitedStatesOnly))
            continue;
        const int shown = GAdviceLanguage::textId(id);
        const QString text = GString::rcString(shown);
        const QRegularExpressionMatch english = kEnglish.match(text);
        EXPECT_FALSE(english.hasMatch()) << id << " (shown as " << shown << ") says \""
                                         << english.captured().toStdString() << "\": " << text.toStdString();
    }
}

// The question at the profile's limit has Spanish entries of its own, which
// offer no page of a web site that does not exist here (the advice pages are
// looked at in WritingAdviceTest).
TEST(EditionLanguage, TheSpanishProfileQuestionOffersNoWebSite)
{
    const AdviceLanguage spanish(QLocale::Spanish);
    for (int id : {2503, 2504}) {
        const int shown = GAdviceLanguage::textId(id);
        EXPECT_NE(shown, id);
        const QString text = GString::rcString(shown);
        EXPECT_FALSE(text.isEmpty()) << id;
        EXPECT_FALSE(text.contains(QStringLiteral("http"))) << id << ": " << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("pondril.example"))) << id << ": " << text.toStdString();
    }
}
