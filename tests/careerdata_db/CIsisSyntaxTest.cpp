/*
 * Turns free text into a search query: words are put in capitals, lose their accents and, unless
 * they are stop words, are joined with " + " inside one pair of brackets. Create takes the stop
 * words as lines separated by CR LF; without that call no word is dropped.
 */
#include "model/careerdata/CIsisSyntax.h"

#include <gtest/gtest.h>

namespace {

struct TranslateCase {
    const char* natural;
    const char* query;
};

// When punctuation or stop words leave nothing over, the query is empty and has no brackets.
const TranslateCase translateCases[] = {
    {"gerente de ventas, la Rioja", "(GERENTE + VENTAS + RIOJA)"},
    {"\u00BFQu\u00E9 tal?", "(QUE + TAL)"},
    {"\u00D1and\u00FA", "(NANDU)"},
    {"", ""},
    {" ,;.:*+()[]{}<>/\\~_#|\u00B7=\u00AC\"'\u00BF?\u00A1!\t\r\n", ""},
    {"de la", ""},
    {"alfa DE omega", "(ALFA + OMEGA)"},
    {"caf\u00E9+cr\u00E8me", "(CAFE + CREME)"},
    {"\u00C6sir \u00DFeta \u00FEorn", "(ESIR + BETA + PORN)"},
    {"a\u00F7b", "(A\u00D7B)"},
    {"\u65E5\u672C x", "(\u65E5\u672C + X)"}, // characters outside 1252 are kept
};

CIsisSyntax spanishSyntax()
{
    CIsisSyntax syntax;
    syntax.Create(QStringLiteral("DE\r\nLA\r\nEL"));
    return syntax;
}

TEST(CIsisSyntaxTranslate, BuildsTheQueryFromFreeText)
{
    const CIsisSyntax syntax = spanishSyntax();
    for (const auto& c : translateCases)
        EXPECT_EQ(syntax.Translate(QString::fromUtf8(c.natural)), QString::fromUtf8(c.query)) << c.natural;
}

TEST(CIsisSyntaxTranslate, DropsFirstAndLastStopWordLinesAndOnlyWholeLines)
{
    CIsisSyntax syntax;
    syntax.Create(QStringLiteral("PRIMERO\r\nMEDIO\r\nULTIMO"));
    // Words are compared after folding, so "último" becomes ULTIMO and matches the last line,
    // which has no CR LF behind it.
    EXPECT_EQ(syntax.Translate(QStringLiteral("primero medio \u00FAltimo resto")), QStringLiteral("(RESTO)"));
    // A part of a line is no stop word.
    EXPECT_EQ(syntax.Translate(QStringLiteral("MEDI")), QStringLiteral("(MEDI)"));
}

TEST(CIsisSyntaxTranslate, WithoutStopWordsKeepsEveryWord)
{
    CIsisSyntax syntax;
    EXPECT_EQ(syntax.Translate(QStringLiteral("de la")), QStringLiteral("(DE + LA)"));
}

} // namespace
