#include "wizard/GAdviceLanguage.h"

#include <QLocale>

namespace {

constexpr int EnglishLexicon = 8740;
constexpr int SpanishLexicon = 8741;

// The Spanish texts sit in their own range, in the order of the English ones.
struct Range {
    int first;
    int last;
    int spanishFirst;
};
constexpr Range ranges[] = {
    {10003, 10030, 48503}, // advice texts
    {11003, 11030, 48553}, // their headings
    {12000, 12002, 48590}, // the spelling report
    {2503, 2504, 48593},   // the question at the profile's limit
};

} // namespace

namespace GAdviceLanguage {

bool spanish()
{
    // The start routine makes the edition's language the run's default locale;
    // a run without an edition (a plain test) keeps the English texts.
    const QLocale::Language language = QLocale().language();
    return language != QLocale::English && language != QLocale::C;
}

int textId(int id)
{
    if (!spanish())
        return id;
    for (const Range& r : ranges) {
        if (id >= r.first && id <= r.last)
            return r.spanishFirst + (id - r.first);
    }
    return id;
}

int lexiconId()
{
    return spanish() ? SpanishLexicon : EnglishLexicon;
}

} // namespace GAdviceLanguage
