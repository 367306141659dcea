/*
 * Exercises CString, a text value with presenters, including its reading and writing of subfields
 * marked by ^ and a letter. Texts come from makeText, and StringTestObserved adds a ValueRecorder,
 * whose log shows the text before and after each change that is told. A recurring concern is which
 * members tell the presenters and which change the text silently, since callers depend on that
 * difference. The rest pins down counting from 0 or 1, case rules, number reading by locale,
 * character conversions, and loading from files and resources.
 */
#include "RecordingPresenters.h"

#include "core/CString.h"
#include "core/CStringList.h"
#include "core/GString.h"
#include "core/QXUTIL.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Decodes UTF-8, so literals with accents or the euro sign arrive as single characters.
std::shared_ptr<CString> makeText(const char* text)
{
    return std::make_shared<CString>(QString::fromUtf8(text));
}

// Turns a null list into a visible marker, so that a missing list fails the comparison with a
// readable message and isn't mistaken for an empty one.
QStringList itemsOf(const std::shared_ptr<CStringList>& list)
{
    return list ? list->NewEnum() : QStringList{QStringLiteral("<no list>")};
}

// A text with one presenter subscribed; the subscription's own Changed is left out of the log.
struct StringTestObserved {
    // log is declared first and therefore exists before the recorder is given it, although the
    // initialiser list doesn't mention it.
    explicit StringTestObserved(const char* text) : value(makeText(text)), presenter(std::make_shared<ValueRecorder>(log, "p"))
    {
        value->subscribeMe(presenter);
        log.clear();
    }
    QStringList log;
    std::shared_ptr<CString> value;
    std::shared_ptr<ValueRecorder> presenter;
};

} // namespace

struct CStringParseCase {
    const char* text;
    const char* separator;
    QStringList items;
};
// With a single separator, one at the start and one at the end are dropped and other empty pieces
// are kept: ",,a" gives an empty item and a, and "a,b,," gives a, b and an empty item. Several
// separator characters form a set, and empty pieces disappear, so "a, b;;c" gives three items. An
// empty separator returns the whole text as one item, and an empty text gives an empty list, not a
// null one.
const CStringParseCase cstringParseCases[] = {
    {"a,b", ",", {"a", "b"}},
    {",a,b,", ",", {"a", "b"}},
    {",,a", ",", {"", "a"}},
    {"a,,b", ",", {"a", "", "b"}},
    {"a,b,,", ",", {"a", "b", ""}},
    {",", ",", {}},
    {"a b", "", {"a b"}},
    {"", ",", {}},
    {"a, b;;c", ",; ", {"a", "b", "c"}},
    {" ;, ", ",; ", {}},
};

TEST(CString, ParseWithOneSeparatorOrASetOfThem)
{
    for (const auto& c : cstringParseCases)
        EXPECT_EQ(itemsOf(makeText(c.text)->Parse(QString::fromUtf8(c.separator))), c.items)
            << "'" << c.text << "' by '" << c.separator << "'";
}

TEST(CString, SubfieldReads)
{
    const auto field = makeText("^aIngeniero^b1999^cMadrid");
    EXPECT_EQ(field->SubField(QStringLiteral("b")), QStringLiteral("1999"));
    // Several letters join the contents in the order asked for, not in the order of the field: c
    // first, then a.
    EXPECT_EQ(field->SubField(QStringLiteral("ca")), QStringLiteral("MadridIngeniero"));
    EXPECT_EQ(field->SubField(QString()), QString());
    EXPECT_EQ(field->SubField(QStringLiteral("B")), QString());
    EXPECT_EQ(field->getDelims(), QStringLiteral("abc"));
    // hasSubfield ignores case, while SubField above finds nothing under "B". A true result here
    // is thus no promise that SubField returns text for the same letter.
    EXPECT_TRUE(field->hasSubfield(QStringLiteral("B")));
    EXPECT_FALSE(field->hasSubfield(QStringLiteral("d")));
    EXPECT_TRUE(field->IsisFormated());

    const auto list = field->getSubFields();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->NewEnum(), (QStringList{"Ingeniero", "1999", "Madrid"}));
    // The list is keyed by the subfield letters.
    EXPECT_EQ(list->Item(QStringLiteral("c")), QStringLiteral("Madrid"));

    // A text without subfields gives a null pointer, so callers must check before using the list.
    EXPECT_EQ(makeText("plain text")->getSubFields(), nullptr);
    EXPECT_EQ(makeText("")->getDelims(), QString());
}

TEST(CString, SubfieldWritesAreSilentAndKeepTheOthers)
{
    StringTestObserved f("^aTitle^b1999");
    f.value->setSubField(QStringLiteral("b"), QStringLiteral("2001"));
    EXPECT_EQ(f.value->Text(), QStringLiteral("^aTitle^b2001"));
    f.value->setSubField(QStringLiteral("a"), QString());
    // Writing an empty text keeps the mark ^a; it takes removeSubField to get rid of it.
    EXPECT_EQ(f.value->Text(), QStringLiteral("^a^b2001"));
    f.value->setSubField(QStringLiteral("c"), QStringLiteral("new"));
    // A letter not yet present is added at the end.
    EXPECT_EQ(f.value->Text(), QStringLiteral("^a^b2001^cnew"));
    // Exact letter case: "A" is another subfield.
    f.value->setSubField(QStringLiteral("A"), QStringLiteral("x"));
    EXPECT_EQ(f.value->Text(), QStringLiteral("^a^b2001^cnew^Ax"));
    // Covers the four writes above: none of them told the presenter.
    EXPECT_TRUE(f.log.isEmpty());

    f.value->removeSubField(QStringLiteral("b"));
    EXPECT_EQ(f.value->Text(), QStringLiteral("^a^cnew^Ax"));
    // Unlike setSubField, a removal is told, with the full text before and after it.
    EXPECT_EQ(f.log, (QStringList{"p:before:\"^a^b2001^cnew^Ax\"", "p:changed:\"^a^cnew^Ax\""}));
    f.log.clear();
    // Nothing to remove, so nothing is told either.
    f.value->removeSubField(QStringLiteral("z"));
    EXPECT_TRUE(f.log.isEmpty());
}

TEST(CString, SortSubFieldsTrueAscendsFalseDescends)
{
    StringTestObserved f("^cUno^Bdos^aTres");
    f.value->sortSubFields(true);
    // Ordered by letter without regard to case: a, B, c. By character code the capital B would
    // come first.
    EXPECT_EQ(f.value->Text(), QStringLiteral("^aTres^Bdos^cUno"));
    EXPECT_EQ(f.log.size(), 2);
    f.value->sortSubFields(false);
    EXPECT_EQ(f.value->Text(), QStringLiteral("^cUno^Bdos^aTres"));

    f.log.clear();
    f.value->setText(QStringLiteral("not a field"));
    // setText has just told the presenter, so the log is emptied again before the call that
    // matters.
    f.log.clear();
    f.value->sortSubFields(true);
    // A text that isn't made of subfields is left alone, and no change is told.
    EXPECT_EQ(f.value->Text(), QStringLiteral("not a field"));
    EXPECT_TRUE(f.log.isEmpty());
}

TEST(CString, NotifyingMembersTellBeforeAndAfterEveryPresenter)
{
    QStringList log;
    auto value = makeText(" Ana ");
    auto first = std::make_shared<ValueRecorder>(log, "1");
    auto second = std::make_shared<ValueRecorder>(log, "2");
    value->subscribeMe(first);
    value->subscribeMe(second);
    // A new subscriber hears Changed at once.
    EXPECT_EQ(log, (QStringList{"1:changed:\" Ana \"", "2:changed:\" Ana \""}));

    log.clear();
    value->trimEx();
    // Both presenters hear the old text before the change is made, and both hear the new one after
    // it, in the order they subscribed.
    EXPECT_EQ(log, (QStringList{"1:before:\" Ana \"", "2:before:\" Ana \"", "1:changed:\"Ana\"",
                                "2:changed:\"Ana\""}));

    using Member = std::function<void(CString&)>;
    // The members run one after another on the same text, so the table's order decides what each
    // one finds. Several change nothing and still tell: rTrimEx meets a text that is already
    // trimmed, and setText writes back the current one.
    const std::pair<const char*, Member> notifying[] = {
        {"append", [](CString& s) { s.append(QStringLiteral("x")); }},
        {"toLowerCase", [](CString& s) { s.toLowerCase(); }},
        {"toUpperCase", [](CString& s) { s.toUpperCase(); }},
        {"toProperCase", [](CString& s) { s.toProperCase(); }},
        {"rTrimEx", [](CString& s) { s.rTrimEx(); }},
        {"lTrimEx", [](CString& s) { s.lTrimEx(); }},
        {"Text", [](CString& s) { s.setText(s.Text()); }},
        {"Value", [](CString& s) { s.setValue(QVariant(QStringLiteral("v"))); }},
        {"replace", [](CString& s) { s.replace(QStringLiteral("v"), QStringLiteral("w")); }},
        {"Clear", [](CString& s) { s.Clear(); }},
    };
    for (const auto& [name, member] : notifying) {
        log.clear();
        member(*value);
        // Two presenters, each told before and after, make four entries.
        EXPECT_EQ(log.size(), 4) << name;
        // value() gives an empty text for a missing index, so a log that is too short fails here
        // without reading out of range.
        EXPECT_TRUE(log.value(0).startsWith("1:before") && log.value(1).startsWith("2:before")) << name;
    }

    value->setText(QStringLiteral("a,b;c"));
    // The first three may alter the text and still tell nobody. The two setValue calls carry a
    // number and a list, which it doesn't accept.
    const std::pair<const char*, Member> silent[] = {
        {"subField", [](CString& s) { s.setSubField(QStringLiteral("z"), QStringLiteral("1")); }},
        {"chopUpTo", [](CString& s) { s.chopUpTo(QStringLiteral(";"), false); }},
        {"implode", [](CString& s) { s.implode(QStringLiteral(",;")); }},
        {"Value(number)", [](CString& s) { s.setValue(QVariant(5)); }},
        {"Value(other object)", [](CString& s) { s.setValue(ObjectRef(std::make_shared<CStringList>())); }},
    };
    for (const auto& [name, member] : silent) {
        log.clear();
        member(*value);
        EXPECT_TRUE(log.isEmpty()) << name;
    }

    log.clear();
    value->fromCharArray(QByteArray("\xf1u"));
    // Told after the change but not before it, so a presenter can't count on the two calls coming
    // in pairs. The byte F1 becomes ñ.
    EXPECT_EQ(log, (QStringList{"1:changed:\"ñu\"", "2:changed:\"ñu\""}));
}

TEST(CString, ReplaceKeepsTheTextYetTells)
{
    StringTestObserved f("a-b");
    // The replaced text comes back in a new CString. The original stays as it was, yet its
    // presenters hear both calls with the same text.
    const auto replaced = f.value->replace(QStringLiteral("-"), QStringLiteral("+"));
    EXPECT_EQ(replaced->Text(), QStringLiteral("a+b"));
    EXPECT_EQ(f.value->Text(), QStringLiteral("a-b"));
    EXPECT_EQ(f.log, (QStringList{"p:before:\"a-b\"", "p:changed:\"a-b\""}));
}

TEST(CString, FailingPresenterIsSkipped)
{
    QStringList log;
    auto value = makeText("x");
    auto failing = std::make_shared<ValueRecorder>(log, "bad");
    auto good = std::make_shared<ValueRecorder>(log, "good");
    failing->fail = true;
    value->subscribeMe(failing);
    value->subscribeMe(good);
    log.clear();
    value->setText(QStringLiteral("y"));
    EXPECT_EQ(value->Text(), QStringLiteral("y"));
    // The failing presenter is still called for the second event, and the text change goes through
    // regardless.
    EXPECT_EQ(log, (QStringList{"bad:before:\"x\"", "good:before:\"x\"", "bad:changed:\"y\"",
                                "good:changed:\"y\""}));
}

TEST(CString, PresenterMayChangeTheTextAndSubscribeOthersWhileTold)
{
    QStringList log;
    auto value = makeText("x");
    auto late = std::make_shared<ValueRecorder>(log, "late");
    auto first = std::make_shared<ValueRecorder>(log, "first");
    value->subscribeMe(first);
    first->onChanged = [&](IValueModel& model) {
        auto& text = dynamic_cast<CString&>(model);
        // append tells the presenters again and so re-enters this handler. The second time the
        // text is "y!" and the condition is false; without it the calls would recurse endlessly.
        if (text.Text() == QLatin1String("y")) {
            // Adds a presenter while the others are being told, so the telling must cope with a
            // list of presenters that grows under it.
            value->subscribeMe(late);
            text.append(QStringLiteral("!"));
        }
    };
    log.clear();
    value->setText(QStringLiteral("y"));
    EXPECT_EQ(value->Text(), QStringLiteral("y!"));
    // Asks whether the late presenter heard the final text, not how often or in which order it was
    // called.
    EXPECT_TRUE(log.contains("late:changed:\"y!\""));
}

TEST(CString, PositionsAndPieces)
{
    const auto text = makeText("abcdef");
    EXPECT_EQ(text->charAt(1)->Text(), QStringLiteral("a"));
    // charAt counts from 1, or from the end with negative numbers: -1 is f and -6 is a. Zero and
    // anything beyond six give an empty text object, not a null pointer.
    EXPECT_EQ(text->charAt(-1)->Text(), QStringLiteral("f"));
    EXPECT_EQ(text->charAt(-6)->Text(), QStringLiteral("a"));
    EXPECT_EQ(text->charAt(0)->Text(), QString());
    EXPECT_EQ(text->charAt(7)->Text(), QString());
    EXPECT_EQ(text->charAt(-7)->Text(), QString());

    EXPECT_EQ(text->subString(2, 2)->Text(), QString());
    EXPECT_EQ(text->subString(0)->Text(), QStringLiteral("abcdef"));
    // subString counts from 0 and leaves out the end position: 1 to 3 is "bc". An end past the
    // text is cut back to its length, while a negative start or an end before the start gives an
    // empty text.
    EXPECT_EQ(text->subString(1, 3)->Text(), QStringLiteral("bc"));
    EXPECT_EQ(text->subString(4, 99)->Text(), QStringLiteral("ef"));
    EXPECT_EQ(text->subString(6)->Text(), QString());
    EXPECT_EQ(text->subString(-1, 3)->Text(), QString());
    EXPECT_EQ(text->subString(3, 1)->Text(), QString());

    // Counts from 1 again, which leaves 0 free to mean not found. The search is exact in case.
    EXPECT_EQ(text->indexOf(QStringLiteral("cd")), 3);
    EXPECT_EQ(text->indexOf(QStringLiteral("CD")), 0);
    EXPECT_TRUE(text->startsWith(QString()));
    EXPECT_TRUE(text->endsWith(QStringLiteral("ef")));
    EXPECT_FALSE(text->endsWith(QStringLiteral("EF")));
    EXPECT_TRUE(text->contains(QStringLiteral("bcd")));
}

TEST(CString, OccurrencesOverlap)
{
    // The search moves on by one character after a hit, not by the length of the hit, so "aa" is
    // found at 1, 2 and 3.
    EXPECT_EQ(makeText("aaaa")->Occs(QStringLiteral("aa")), 3);
    EXPECT_EQ(makeText("AaAa")->Occs(QStringLiteral("aa"), 0), 0);
    // A second argument of 1 ignores case, 0 compares exactly.
    EXPECT_EQ(makeText("AaAa")->Occs(QStringLiteral("aa"), 1), 3);
    // An empty search text counts as no occurrence, although it could be said to match at every
    // position.
    EXPECT_EQ(makeText("abc")->Occs(QString()), 0);
}

TEST(CString, ChopUpToCutsBackToTheLastCharacter)
{
    auto path = makeText("/data/CLog.mst");
    EXPECT_EQ(path->chopUpTo(QStringLiteral("."), true), QStringLiteral("/data/CLog"));
    // chopUpTo changes the object itself, so the path has to be restored. With true the found
    // character goes too; with false it stays.
    path->setText(QStringLiteral("/data/CLog.mst"));
    EXPECT_EQ(path->chopUpTo(QStringLiteral("/"), false), QStringLiteral("/data/"));
}

TEST(CString, CaseConversions)
{
    auto text = makeText("jUAN\tpérez-gil\nde la o");
    text->toProperCase();
    // A word starts after a tab, a line break or a space but not after a hyphen, so "gil" stays
    // small. The other letters are lowered, as in "jUAN".
    EXPECT_EQ(text->Text(), QStringLiteral("Juan\tPérez-gil\nDe La O"));
    text->toUpperCase();
    EXPECT_EQ(text->Text(), QStringLiteral("JUAN\tPÉREZ-GIL\nDE LA O"));
    text->toLowerCase();
    EXPECT_EQ(text->Text(), QStringLiteral("juan\tpérez-gil\nde la o"));
}

struct NumberCase {
    const char* text;
    bool isNumber;
    qint32 value;
};
// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Spaces around the
// number are accepted, but trailing letters make the whole text no number. "99999999999" is a
// number that doesn't fit qint32, so it reads as 0 while IsNumber stays true.
const NumberCase numberCases[] = {
    {"42", true, 42},     {" -7 ", true, -7},  {"2.5", true, 2},        {"3.5", true, 4},
    {"-2.5", true, -2},   {"1e3", true, 1000}, {"abc", false, 0},       {"", false, 0},
    {"12abc", false, 0},  {"99999999999", true, 0},
};

TEST(CString, NumbersReadByTheLocaleRoundHalfToEven)
{
    // The default locale applies to the whole process; fixing it makes the table independent of
    // the machine's settings.
    QLocale::setDefault(QLocale::c());
    for (const auto& c : numberCases) {
        const auto text = makeText(c.text);
        EXPECT_EQ(text->IsNumber(), c.isNumber) << c.text;
        EXPECT_EQ(text->toLong(), c.value) << c.text;
    }
    // The user's separators count; the C reading still works.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    EXPECT_EQ(makeText("2,5")->toLong(), 2);
    // The dot groups thousands and the comma marks decimals, so this is 12345.6, rounded to 12346.
    EXPECT_EQ(makeText("12.345,6")->toLong(), 12346);
    EXPECT_TRUE(makeText("7")->IsNumber());
    // Put back for the tests that follow. The EXPECT checks above don't leave the function on
    // failure, so this line is reached either way.
    QLocale::setDefault(QLocale::system());
}

TEST(CString, ZeroTerminatedAndAnsiForms)
{
    EXPECT_EQ(makeText("ab")->toStringZ(), QString(QStringLiteral("ab") + QChar(u'\0')));
    const QString withNul = QStringLiteral("ab") + QChar(u'\0') + QStringLiteral("cd");
    // The text is cut at its first NUL and ends in exactly one.
    EXPECT_EQ(std::make_shared<CString>(withNul)->toStringZ(), QString(QStringLiteral("ab") + QChar(u'\0')));
    // One byte per character in Windows-1252: ñ is F1 and the euro sign 80.
    EXPECT_EQ(makeText("Añ€")->toCharArray(), QByteArray("A\xf1\x80"));
}

TEST(CString, ValueWritesTakeOnlyTextsAndCStrings)
{
    StringTestObserved f("old");
    // A CString object is taken by its text, so Value() afterwards returns a text and not the
    // object.
    f.value->setValue(ObjectRef(makeText("from object")));
    EXPECT_EQ(f.value->Text(), QStringLiteral("from object"));
    EXPECT_EQ(f.value->Value(), QVariant(QStringLiteral("from object")));
    EXPECT_EQ(f.log.size(), 2);
    f.value->setValue(QVariant(3.5));
    EXPECT_EQ(f.value->Text(), QStringLiteral("from object"));
    // Still the two entries of the accepted write: the refused number was not told.
    EXPECT_EQ(f.log.size(), 2);
}

TEST(CString, ImplodeRemovesSeparators)
{
    auto text = makeText("a, b;c");
    EXPECT_EQ(text->implode(QStringLiteral(" ,;")).Text(), QStringLiteral("abc"));
    // A subfield holding nothing but a space counts as empty.
    EXPECT_TRUE(makeText("^a ^b")->allSubFieldsEmpty());
    // Counts characters, not the six bytes of the UTF-8 literal.
    EXPECT_EQ(makeText("héllo")->Length(), 5);
}

TEST(CString, ReadFileTellsTheWholeFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("texto.txt"));
    QFile file(path);
    // Opened without the Text flag, so the CR LF is written exactly as given and can be expected
    // back unchanged.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("línea 1\r\nlínea 2").toUtf8());
    file.close();

    StringTestObserved f("");
    f.value->ReadFile(path);
    EXPECT_EQ(f.value->Text(), QStringLiteral("línea 1\r\nlínea 2"));
    // One before and one changed for the whole file, although it has two lines.
    EXPECT_EQ(f.log.size(), 2);
}

TEST(CString, FromResTypeIsTrimmedAndSilent)
{
    StringTestObserved f("old");
    // Comparing addresses shows that the call returns the same object, so calls can be chained.
    EXPECT_EQ(&f.value->fromResType(800, QStringLiteral("HYPERLABEL_CAPTIONS")), f.value.get());
    const QString stored = GString::rcFile(800, QStringLiteral("HYPERLABEL_CAPTIONS"));
    // Without this, an absent resource would let the comparison below pass with two empty texts.
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_EQ(f.value->Text(), QXUTIL::TrimEx(stored));
    EXPECT_TRUE(f.log.isEmpty());
}
