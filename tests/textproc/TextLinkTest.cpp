/*
 * Checks the text forms of links and fields, and what a link does when it is activated. A link is
 * written as class word, localizer, name and help with bars between them; a field puts its data
 * after ^d and a link in that same form after ^a, so the field tests rest on the link rules. Text
 * that names no known class still gives a link object, a CNullTextLink, and not a null pointer.
 * Activation is followed through Recorder observers that write into one shared list, whose order
 * is then compared.
 */
#include "TestSupport.h"
#include "editor/CAnchorTextLink.h"
#include "editor/CCodeTextLink.h"
#include "editor/CNullTextLink.h"
#include "editor/CResourceTextLink.h"
#include "editor/CTextField.h"
#include "editor/CUrlTextLink.h"
#include "editor/GTextField.h"
#include "editor/GTextLink.h"

#include <gtest/gtest.h>

namespace {

// Writes what it hears, and can fail on one of the calls.
class Recorder : public ITextLinkObserver {
public:
    Recorder(QStringList& log, QString name) : m_log(log), m_name(std::move(name)) {}
    void beforeActivate(ITextLink* sender) override { note("before", sender); }
    void afterActivate(ITextLink* sender) override { note("after", sender); }
    void onActivate(ITextLink* sender) override
    {
        // Noted before the throw, so the log also shows the call that failed.
        note("on", sender);
        if (failOnActivate)
            throw std::runtime_error("observer failed");
    }
    bool failOnActivate = false;

private:
    void note(const char* what, ITextLink* sender)
    {
        // Gives entries such as "A:before:go": observer, round, and the localizer of the link that
        // sent it.
        m_log << m_name + QLatin1Char(':') + QLatin1String(what) + QLatin1Char(':') + sender->Localizer();
    }
    // Held by reference, so each test declares its list before the link that keeps the observer.
    QStringList& m_log;
    QString m_name;
};

QString kindOf(const std::shared_ptr<ITextLink>& link)
{
    auto base = std::dynamic_pointer_cast<CBaseTextLink>(link);
    return base ? base->className() : QStringLiteral("<none>");
}

} // namespace

TEST(TextLinkForms, ReadAndWriteBack)
{
    struct Case {
        const char* row;
        const char* text;
        const char* kind;
        const char* localizer;
        const char* name;
        const char* written; // toString of the link made
    };
    // The written form always has the bar after the localizer, but help and its bar appear only
    // when help is not empty: x, n and no help give "CUrlTextLink|x|n", and x alone gives
    // "CUrlTextLink|x|". An unknown class word still passes its localizer on but loses name and
    // help, whereas "||x|n" loses the localizer too. One leading bar is accepted for CBaseTextLink
    // and is written back.
    const Case cases[] = {
        {"address link", "CUrlTextLink|x|n|h", "CUrlTextLink", "x", "n", "CUrlTextLink|x|n|h"},
        {"base link keeps its leading bar", "|CBaseTextLink|x|n|h", "CBaseTextLink", "x", "n", "|CBaseTextLink|x|n|h"},
        {"empty help drops the last piece", "CUrlTextLink|x|n|", "CUrlTextLink", "x", "n", "CUrlTextLink|x|n"},
        {"empty name and help keep one bar", "CUrlTextLink|x||", "CUrlTextLink", "x", "", "CUrlTextLink|x|"},
        {"missing pieces are empty", "CCodeTextLink|go", "CCodeTextLink", "go", "", "CCodeTextLink|go|"},
        {"unknown class word", "CFooTextLink|x|n|h", "CNullTextLink", "x", "", "CNullTextLink|x|"},
        {"class words compare by case", "curltextlink|x|n|h", "CNullTextLink", "x", "", "CNullTextLink|x|"},
        {"empty text", "", "CNullTextLink", "", "", "CNullTextLink||"},
        {"single bar", "|", "CNullTextLink", "", "", "CNullTextLink||"},
        {"two leading bars", "||x|n", "CNullTextLink", "", "", "CNullTextLink||"},
        {"anchor", "CAnchorTextLink|perfil|perfil|", "CAnchorTextLink", "perfil", "perfil", "CAnchorTextLink|perfil|perfil"},
    };
    for (const Case& c : cases) {
        const auto link = GTextLink::fromString(nullptr, QString::fromUtf8(c.text));
        // Not an ASSERT, so one bad row is reported by its label and the remaining rows still run.
        EXPECT_TRUE(link) << c.row;
        if (!link)
            continue;
        EXPECT_EQ(kindOf(link), QLatin1String(c.kind)) << c.row;
        EXPECT_EQ(link->Localizer(), QString::fromUtf8(c.localizer)) << c.row;
        EXPECT_EQ(link->Name(), QString::fromUtf8(c.name)) << c.row;
        EXPECT_EQ(link->toString(), QString::fromUtf8(c.written)) << c.row;
    }
}

TEST(TextLinkForms, NullLinksAreOneSharedObjectHoldingTheLastValues)
{
    const auto a = GTextLink::fromString(nullptr, QStringLiteral("CNullTextLink|a"));
    // Parsing a second null link overwrites the values of the first, since both are the same
    // object: a's localizer turns from "a" into "b". Code that holds a null link cannot rely on
    // its localizer staying the same.
    const auto b = GTextLink::fromString(nullptr, QStringLiteral("CNullTextLink|b"));
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(a->Localizer(), QStringLiteral("b"));
    // A null link drops the name it is given, which also explains the empty names in the table
    // above.
    a->setName(QStringLiteral("ignored"));
    EXPECT_TRUE(a->Name().isEmpty());
    // Other kinds are new objects each time.
    const auto u1 = GTextLink::fromString(nullptr, QStringLiteral("CUrlTextLink|a"));
    const auto u2 = GTextLink::fromString(nullptr, QStringLiteral("CUrlTextLink|b"));
    EXPECT_NE(u1.get(), u2.get());
    EXPECT_EQ(u1->Localizer(), QStringLiteral("a"));
}

TEST(TextLinkForms, PointersAndWellFormedness)
{
    EXPECT_EQ(CUrlTextLink().MousePointer(), 12);
    EXPECT_EQ(CCodeTextLink().MousePointer(), 12);
    EXPECT_EQ(CAnchorTextLink().MousePointer(), 1);
    EXPECT_EQ(CNullTextLink().MousePointer(), 1);
    EXPECT_TRUE(GTextLink::isWellFormed(QStringLiteral("|CBaseTextLink|x")));
    EXPECT_FALSE(GTextLink::isWellFormed(QStringLiteral("||x")));
    EXPECT_FALSE(GTextLink::isWellFormed(QString()));
}

TEST(TextLinkActivation, CodeLinkTellsEveryObserverInThreeRounds)
{
    QStringList log;
    CCodeTextLink link;
    link.Create(nullptr, QStringLiteral("go"), QString(), QString());
    link.notifyMe(std::make_shared<Recorder>(log, QStringLiteral("A")));
    link.notifyMe(std::make_shared<Recorder>(log, QStringLiteral("B")));
    link.activate();
    // Each round goes through all observers, in the order they were added, before the next round
    // starts.
    EXPECT_EQ(log, QStringList({"A:before:go", "B:before:go", "A:on:go", "B:on:go", "A:after:go", "B:after:go"}));
}

TEST(TextLinkActivation, AFailureEndsTheActivationBeforeAfterActivate)
{
    TestSupport::ReportRecorder reports;
    QStringList log;
    CCodeTextLink link;
    link.Create(nullptr, QStringLiteral("go"), QString(), QString());
    auto failing = std::make_shared<Recorder>(log, QStringLiteral("A"));
    failing->failOnActivate = true;
    link.notifyMe(failing);
    // The observer's exception does not come out of activate. It ends up as a report, and the
    // after round is skipped.
    link.activate();
    EXPECT_EQ(log, QStringList({"A:before:go", "A:on:go"}));
    EXPECT_TRUE(reports.hasReport(QStringLiteral("CCodeTextLink"), QStringLiteral("ITextLink_activate")));
}

TEST(TextLinkActivation, NullAndAnchorLinks)
{
    QStringList log;
    CNullTextLink null;
    null.Create(nullptr, QStringLiteral("n"), QString(), QString());
    null.notifyMe(std::make_shared<Recorder>(log, QStringLiteral("A")));
    null.activate();
    // A null link runs the first and last rounds but leaves out onActivate, as it has nothing to
    // carry out.
    EXPECT_EQ(log, QStringList({"A:before:n", "A:after:n"}));
    log.clear();
    CAnchorTextLink anchor;
    anchor.Create(nullptr, QStringLiteral("a"), QString(), QString());
    anchor.notifyMe(std::make_shared<Recorder>(log, QStringLiteral("A")));
    anchor.activate();
    // An anchor link does not even send the before and after rounds.
    EXPECT_TRUE(log.isEmpty());
}

TEST(TextLinkActivation, AddressLinkOpensOnlyThroughTheDesktop)
{
    // Has to be in place before activate, so that the address is recorded. The list is shared by
    // the whole test program, hence the clear that follows.
    TestSupport::installUrlRecorder();
    TestSupport::openedUrls().clear();
    CUrlTextLink link;
    link.Create(nullptr, QStringLiteral("https://www.sepe.es/"), QString(), QString());
    link.activate();
    // An ASSERT, because front() on an empty list is undefined.
    ASSERT_EQ(TestSupport::openedUrls().size(), 1u);
    EXPECT_EQ(TestSupport::openedUrls().front(), QUrl(QStringLiteral("https://www.sepe.es/")));
}

TEST(TextLinkCopy, CarriesValuesAndObserversWhichHearTheCopy)
{
    QStringList log;
    auto original = std::make_shared<CCodeTextLink>();
    original->Create(nullptr, QStringLiteral("x"), QStringLiteral("n"), QStringLiteral("h"));
    original->notifyMe(std::make_shared<Recorder>(log, QStringLiteral("A")));
    const auto copy = original->copy();
    ASSERT_NE(copy.get(), original.get());
    EXPECT_EQ(kindOf(copy), QStringLiteral("CCodeTextLink"));
    EXPECT_EQ(copy->toString(), original->toString());
    EXPECT_EQ(copy->Help(), QStringLiteral("h"));
    copy->activate();
    // One entry for each of the three rounds. The observer was added to the original only, so the
    // copy must have taken it over.
    EXPECT_EQ(log.size(), 3);
    auto null = std::make_shared<CNullTextLink>();
    // A null link returns itself as its copy, in keeping with the single shared null object that
    // parsing gives.
    EXPECT_EQ(null->copy().get(), null.get());
}

TEST(ResourceLinkLocalizer, IdAndAnchorOnlyFromExactlyTwoPieces)
{
    struct Case { const char* localizer; int id; const char* anchor; };
    // The localizer is split at the hyphens, and both values stay empty unless exactly two
    // non-empty pieces result: "610" has one, "610-a-b" has three, and "-perfil" has only one
    // because the empty piece does not count. In "abc-perfil" the count is right, so the anchor is
    // kept, but the first piece is no number and the id becomes 0.
    const Case cases[] = {
        {"610-perfil", 610, "perfil"},
        {"610", 0, ""},
        {"610-a-b", 0, ""},
        {"-perfil", 0, ""},
        {"abc-perfil", 0, "perfil"},
    };
    for (const Case& c : cases) {
        CResourceTextLink link;
        link.Create(nullptr, QString::fromUtf8(c.localizer), QString(), QString());
        EXPECT_EQ(link.resourceId(), c.id) << c.localizer;
        EXPECT_EQ(link.anchorName(), QString::fromUtf8(c.anchor)) << c.localizer;
    }
}

TEST(TextFieldForms, ReadFromTheirTextForm)
{
    struct Case { const char* row; const char* text; const char* data; const char* kind; const char* localizer; };
    // The blank before ^d is optional when reading. Without ^a the text is not taken apart at all:
    // " ^dAcme" becomes the data as it stands, blank and ^d included, with a null link.
    const Case cases[] = {
        {"address link", " ^dAcme^aCUrlTextLink|x|n|h", "Acme", "CUrlTextLink", "x"},
        {"base link", " ^dAcme^a|CBaseTextLink|x|n|h", "Acme", "CBaseTextLink", "x"},
        {"no leading blank", "^dAcme^aCCodeTextLink|c", "Acme", "CCodeTextLink", "c"},
        {"plain text", "Acme", "Acme", "CNullTextLink", ""},
        {"no subfield a", " ^dAcme", " ^dAcme", "CNullTextLink", ""},
    };
    for (const Case& c : cases) {
        const auto field = GTextField::fromString(nullptr, QString::fromUtf8(c.text));
        EXPECT_TRUE(field) << c.row;
        if (!field)
            continue;
        EXPECT_EQ(field->Data(), QString::fromUtf8(c.data)) << c.row;
        EXPECT_EQ(kindOf(field->link()), QLatin1String(c.kind)) << c.row;
        EXPECT_EQ(field->link()->Localizer(), QString::fromUtf8(c.localizer)) << c.row;
    }
}

TEST(TextFieldForms, WriteBackTheSameTextAndCopyTheLink)
{
    // Both texts begin with the blank that toString writes, so they come back unchanged.
    for (const char* text : {" ^dAcme^aCUrlTextLink|x|n|h", " ^dAcme^a|CBaseTextLink|x|n|h"}) {
        const auto field = GTextField::fromString(nullptr, QString::fromUtf8(text));
        EXPECT_EQ(field->toString(), QString::fromUtf8(text));
        EXPECT_TRUE(GTextField::isWellFormed(field->toString())) << text;
        const auto copy = field->copy();
        // The copied field needs a link of its own. This can be checked only with kinds that
        // really copy themselves, as a null link would give the same object.
        EXPECT_NE(copy->link().get(), field->link().get()) << text;
        EXPECT_EQ(copy->toString(), field->toString()) << text;
    }
    CTextField empty;
    // An empty field still writes both subfield marks, followed by a null link with empty
    // localizer and name.
    EXPECT_EQ(empty.toString(), QStringLiteral(" ^d^aCNullTextLink||"));
}
