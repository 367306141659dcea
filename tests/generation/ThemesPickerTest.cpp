/*
 * Drives the themes picker over a career log loaded from a fixture, and checks the variants it
 * offers, the letter data it writes and the documents a click makes. Each test builds a Gallery,
 * which fills the log, creates the picker over a view and records the picker's signals. Creating
 * the picker already writes the recipient's fields to the cover-letter shelf, where field() reads
 * them back. Clicking an item then delivers the letter and the résumé as RTF through signals. The
 * user locale and the emphasis setting are shared by the whole process, so the tests that change
 * them put them back.
 */
#include "ReportRecorder.h"
#include "ThemeFixture.h"

#include "model/careerdata/CPersonalInfo.h"
#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/CareerLogLayout.h"
#include "core/CStringList.h"
#include "core/GString.h"
#include "model/documents/CRtfDriver.h"
#include "model/documents/CStyleSheet.h"
#include "model/documents/CStyleSheets.h"
#include "model/documents/CTheme.h"
#include "core/GLocale.h"
#include "generation/CVThemesPicker.h"
#include "model/careerdata/GPersonalInfo.h"
#include "model/documents/GThemeDocs.h"
#include "widgets/common/FormatsPicker.h"
#include "services/GApp.h"

#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A career log from a document fixture with its working shelf prepared as the
// data-selection page leaves it, and a gallery with its picker over it.
struct Gallery {
    // `jss` is the job-search situation, which decides the variants offered. `dispatchType` 1
    // answers a job offer, 2 and 3 write a letter without an offer's data, and 0 leaves merge
    // marks in place of the recipient.
    explicit Gallery(int jss = 0, int dispatchType = 1, const QString& fixture = QStringLiteral("long_career"),
                     const ThemeFixture::Recipient& r = ThemeFixture::Recipient())
    {
        // The log is created, loaded and its shelf prepared before the picker gets it, because the
        // letter's fields are already expected on their shelf when Create returns.
        info->Create(0, folder.filePath(QStringLiteral("CLog.mst")));
        ThemeFixture::load(*info->DB(), ThemeFixture::fixturePath(fixture));
        ThemeFixture::prepareResume(*info->DB());
        picker.Create(&view, nullptr, nullptr, GThemeDocs::themeIndex(), info, r.jobTitle, r.refCode, r.postedIn,
                      r.company, r.position, r.contact, r.greeting, r.address, dispatchType, jss);
        // Connected after Create, so `events` holds only what later clicks cause. The lambdas
        // write to this object's members, so a Gallery has to stay where it was built.
        QObject::connect(&picker, &CVThemesPicker::startCreatingDocs, [this] { events << QStringLiteral("start"); });
        QObject::connect(&picker, &CVThemesPicker::finishedCover, [this](const QString& rtf) {
            events << QStringLiteral("cover");
            cover = rtf;
        });
        QObject::connect(&picker, &CVThemesPicker::finishedResume, [this](const QString& rtf) {
            events << QStringLiteral("resume");
            resume = rtf;
        });
        QObject::connect(&picker, &CVThemesPicker::endCreatingDocs, [this] { events << QStringLiteral("end"); });
    }
    CVelmIsisDB& db() const { return *info->DB(); }
    QString field(int tag) const
    {
        // Occurrences of one tag are joined with a bar, so two tools read as "^tSQL|^tPython". A
        // tag without occurrences reads as an empty string, the same as one stored empty;
        // hasField() tells the two apart.
        return db().getFields(tag, CareerLogShelf::CoverLetter, crlfAsStored)->NewEnum().join(QLatin1Char('|'));
    }
    bool hasField(int tag) const { return db().getFields(tag, CareerLogShelf::CoverLetter, crlfAsStored)->Count() > 0; }

    // The order of these members matters. They are destroyed from the last to the first, so the
    // picker goes before the view and the log it was given, and the folder that holds CLog.mst is
    // removed at the end.
    QTemporaryDir folder;
    std::shared_ptr<CPersonalInfo> info = std::make_shared<CPersonalInfo>();
    FormatsPicker view;
    CVThemesPicker picker;
    QStringList events;
    // The RTF of the latest click; each new click overwrites both.
    QString cover, resume;
};

// The document the generator makes from the checked-in format over a shelf.
QString generated(CVelmIsisDB& db, const QString& file, const QString& sheet, int shelf)
{
    // Works without the picker, so that a click's output can be compared with it character by
    // character. The shelf chooses the data: Working for a résumé, CoverLetter for a letter. The
    // style sheet is loaded before the format is parsed into the same driver.
    CRtfDriver driver;
    driver.setErroneousInput(true);
    driver.LoadStyleSheetFromMemmory(CStyleSheets().Item(sheet)->Contents());
    GThemeDocs::parseFormat(db, driver, ThemeFixture::readFormat(file), shelf);
    return GThemeDocs::cleanContents(driver);
}

} // namespace

TEST(ThemesPicker, OffersTheVariantsOfTheJobSearchSituation)
{
    struct Row {
        int jss, groups, items;
        bool chronological;
    };
    // Situation 3 is the one that adds the chronological variant: 6534 items in 66 groups are 99 a
    // group, against 4356 / 66 = 66 in the other situations that offer themes. Situation 7 offers
    // nothing, and its gallery must come out empty rather than fail.
    const Row rows[] = {{0, 66, 4356, false}, {1, 66, 4356, false}, {2, 66, 4356, false}, {3, 66, 6534, true},
                        {4, 66, 4356, false}, {5, 66, 4356, false}, {6, 66, 4356, false}, {7, 0, 0, false}};
    for (const Row& row : rows) {
        Gallery g(row.jss);
        EXPECT_EQ(g.view.GroupCount(), row.groups) << "situation " << row.jss;
        EXPECT_EQ(g.view.ItemCount(), row.items) << "situation " << row.jss;
        bool chronological = false;
        // One theme with the chronological name is enough. The name is compared with the resource
        // string, so a reworded resource does not break the test.
        for (const auto& theme : g.picker.Themes())
            chronological = chronological || theme->OrientationName() == GString::rcString(2318);
        EXPECT_EQ(chronological, row.chronological) << "situation " << row.jss;
    }
    Gallery g(3);
    EXPECT_EQ(g.view.GroupNames().first(), QStringLiteral("Anagrama condensado con fechas destacadas"));
    // The picker's first theme and the view's first group must be the same one; other tests rely
    // on this when they click the front theme's hash.
    const CTheme& first = *g.picker.Themes().front();
    EXPECT_EQ(first.Name(), QStringLiteral("Anagrama condensado con fechas destacadas"));
    EXPECT_EQ(first.StyleSheet(), QStringLiteral("Acero"));
    // Each group lists its items by style sheet, then variant.
    EXPECT_EQ(g.view.ItemKeys(first.Name()).size(), 99);
    // The view's item keys are the themes' hashes, which is what lets a test click a theme by its
    // Hash().
    EXPECT_EQ(g.view.ItemKeys(first.Name()).first(), first.Hash());
}

TEST(ThemesPicker, WritesTheLetterDataOfTheRecipientOnShelfTwo)
{
    // The greeting is left without closing punctuation so that field 101 shows what the picker
    // adds. No item is clicked in this test: all the fields are there once the picker is created.
    ThemeFixture::Recipient r;
    r.greeting = QStringLiteral("Estimada Sra. Castillo");
    {
        SCOPED_TRACE("answer to a job offer");
        Gallery g(0, 1, QStringLiteral("long_career"), r);
        // A comma, because the user locale is not set to Spanish here. Under a Spanish one the
        // same greeting would end in a colon.
        EXPECT_EQ(g.field(101), QStringLiteral("Estimada Sra. Castillo,"));
        EXPECT_EQ(g.field(110), r.company);
        // Line breaks of the typed address are stored as RTF paragraphs: "Calle Mayor 1\r\nMadrid"
        // becomes "Calle Mayor 1\par Madrid".
        EXPECT_EQ(g.field(111), QString(r.address).replace(QStringLiteral("\r\n"), QStringLiteral("\\par ")));
        EXPECT_EQ(g.field(116), r.contact);
        EXPECT_EQ(g.field(117), r.position);
        EXPECT_EQ(g.field(120), r.jobTitle);
        EXPECT_EQ(g.field(121), r.refCode);
        EXPECT_EQ(g.field(122), r.postedIn);
        EXPECT_EQ(g.field(1001), QStringLiteral("t"));
        EXPECT_EQ(g.field(851), QStringLiteral("ES"));
        EXPECT_FALSE(g.field(100).isEmpty());
        // The letter's copies keep their full stops ("D.", "3.º", "S. L.", "Node.js").
        for (int tag : {10, 14, 20, 24, 41}) {
            SCOPED_TRACE(tag);
            // Both shelves are read in the same way and joined with the same bar, so this compares
            // the number and order of the occurrences as well as their text.
            EXPECT_EQ(g.field(tag), g.db().getFields(tag, CareerLogShelf::Working, crlfAsStored)->NewEnum().join('|'));
        }
        EXPECT_TRUE(g.field(10).startsWith(QStringLiteral("^dD.^n"))) << g.field(10).toStdString();
        // A tool that names two ("Microsoft Excel y Power BI") is two items of the letter's list.
        EXPECT_EQ(g.field(61), QStringLiteral("^tSAP S/4HANA|^tMicrosoft Excel|^tPower BI|^tSQL|"
                                              "^tPython para análisis de datos"));
        // The letter's monogram shows the résumé's initials, not ones made from the name.
        EXPECT_EQ(g.field(12), QStringLiteral("JFT"));
    }
    // These letters answer no offer, so the fields of its title, reference and source must be
    // absent, not just empty; field() could not show the difference. The same goes for the
    // contact's name when none is given.
    for (int type : {2, 3}) {
        SCOPED_TRACE(type);
        ThemeFixture::Recipient noContact = r;
        noContact.contact.clear();
        Gallery g(0, type, QStringLiteral("long_career"), noContact);
        EXPECT_EQ(g.field(110), r.company);
        EXPECT_FALSE(g.hasField(116));
        for (int tag : {120, 121, 122, 1001})
            EXPECT_FALSE(g.hasField(tag)) << tag;
    }
    {
        SCOPED_TRACE("database dispatch");
        // The recipient's data is passed in all the same, to show that none of it reaches these
        // fields: each one holds the mark that a later merge replaces.
        Gallery g(0, 0, QStringLiteral("long_career"), r);
        EXPECT_EQ(g.field(101), QStringLiteral("[@greeting]"));
        EXPECT_EQ(g.field(110), QStringLiteral("[@company_name]"));
        EXPECT_EQ(g.field(111), QStringLiteral("[@company_address]"));
        EXPECT_EQ(g.field(116), QStringLiteral("[@contact_name]"));
        EXPECT_EQ(g.field(117), QStringLiteral("[@contact_position]"));
        EXPECT_EQ(g.field(118), QStringLiteral("[@closing]"));
        EXPECT_FALSE(g.field(100).isEmpty());
    }
}

// Spanish closes a salutation with a colon and adds no comma after one; a text
// that is still to be replaced (the general letter's) is written as it stands.
TEST(ThemesPicker, TheSalutationClosesAsItsLanguageDoes)
{
    struct Case {
        const char* row;
        QLocale::Language language;
        const char* typed;
        const char* written;
    };
    // Kept in a variable because the table below stores pointers into its bytes; the pointers of a
    // temporary would be dangling by the time the loop reads them.
    const QByteArray placeholder = GString::rcString(2364).toUtf8();
    // Punctuation inside the text does not count as a close: "D.ª" in the middle still gets its
    // colon at the end. A close that the person typed is kept even where it is not the language's
    // own, as the comma in "Hola, Marta," shows. Texts of one character or none come back
    // unchanged.
    const Case cases[] = {
        {"Spanish, open", QLocale::Spanish, "Estimada Sra. García", "Estimada Sra. García:"},
        {"Spanish, closed", QLocale::Spanish, "Estimada Sra. García:", "Estimada Sra. García:"},
        {"Spanish, with the person's comma", QLocale::Spanish, "Hola, Marta,", "Hola, Marta,"},
        {"Spanish, D.ª", QLocale::Spanish, "Estimada Sra. D.ª Marta Ruiz", "Estimada Sra. D.ª Marta Ruiz:"},
        {"the general letter's text to replace", QLocale::Spanish, placeholder.constData(), placeholder.constData()},
        {"one character", QLocale::Spanish, "A", "A"},
        {"empty", QLocale::Spanish, "", ""},
        {"English", QLocale::English, "Dear Mr. Smith", "Dear Mr. Smith,"},
        {"Portuguese", QLocale::Portuguese, "Prezado Sr. Silva", "Prezado Sr. Silva,"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CVThemesPicker::closedGreeting(QString::fromUtf8(c.typed), c.language), QString::fromUtf8(c.written))
            << c.row;
    // Followed as its example says, the general letter's salutation reads "García:".
    EXPECT_TRUE(placeholder.contains("García:'>"));

    // Now the same rule through the picker, which is not told a language and follows the user
    // locale. The locale must therefore be set before each Gallery is built.
    GLocale::setUserLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    for (const char* typed : {"Estimada Sra. Castillo", placeholder.constData()}) {
        ThemeFixture::Recipient r;
        r.greeting = QString::fromUtf8(typed);
        Gallery g(0, 3, QStringLiteral("long_career"), r);
        EXPECT_EQ(g.field(101), CVThemesPicker::closedGreeting(r.greeting, QLocale::Spanish)) << typed;
        EXPECT_FALSE(g.field(101).endsWith(QLatin1Char(','))) << typed;
    }
    // Without this, tests that run later in the process would get Spanish salutations and dates.
    // The checks above are EXPECTs, which do not leave the test early, so this line is reached
    // when one fails.
    GLocale::resetUserLocale();
}

// The closing agrees with the salutation: one contact is "le", the company's
// people "les"; a letter merged per company leaves it to each company's merge.
TEST(ThemesPicker, TheLettersClosingAgreesWithItsSalutation)
{
    struct Case {
        const char* row;
        int dispatchType;
        bool contact;
        const char* closing;
    };
    // The closings are written as the RTF holds them, where \'e9 is é and \'f3 is ó. The third row
    // has a contact and still expects the merge mark, since the dispatch type decides before the
    // contact does.
    const Case cases[] = {
        {"an offer's contact", 1, true, "Agradeci\\'e9ndole de antemano su atenci\\'f3n, le saluda atentamente,"},
        {"a company without a contact", 2, false,
         "Agradeci\\'e9ndoles de antemano su atenci\\'f3n, les saluda atentamente,"},
        {"target companies", 0, true, "[@closing]"},
    };
    for (const Case& c : cases) {
        ThemeFixture::Recipient r;
        // An empty contact is what turns "le" into "les".
        if (!c.contact)
            r.contact.clear();
        Gallery g(3, c.dispatchType, QStringLiteral("long_career"), r);
        QSet<QString> covers;
        // Many themes share one letter format, so each file is generated once, with the style
        // sheet of the first theme that names it.
        for (const auto& theme : g.picker.Themes())
            if (!covers.contains(theme->CoverFilename())) {
                covers.insert(theme->CoverFilename());
                const QString letter =
                    generated(g.db(), theme->CoverFilename(), theme->StyleSheet(), CareerLogShelf::CoverLetter);
                EXPECT_TRUE(letter.contains(QString::fromLatin1(c.closing)))
                    << c.row << " " << theme->CoverFilename().toStdString();
                // Exactly one closing, so a format that printed it twice would fail too. A letter
                // still to be merged has the mark and must not contain the finished sentence.
                EXPECT_EQ(letter.count(QStringLiteral("saluda atentamente")), c.dispatchType == 0 ? 0 : 1) << c.row;
            }
        // Guards the loop itself: with few or no themes the checks above would pass without having
        // tested much.
        EXPECT_GT(covers.size(), 10) << c.row;
    }
}

TEST(ThemesPicker, GreetingTakesACommaUnlessItEndsInPunctuation)
{
    // Read back from the shelf instead of calling closedGreeting() directly, so the writing of the
    // field is covered as well. The user locale is left alone, hence the comma in the first row;
    // the colon in the second was typed and stays.
    const std::pair<QString, QString> rows[] = {
        {QStringLiteral("Estimado Sr. Gil"), QStringLiteral("Estimado Sr. Gil,")},
        {QStringLiteral("Estimados señores:"), QStringLiteral("Estimados señores:")},
        {QStringLiteral("Hola,"), QStringLiteral("Hola,")},
        {QStringLiteral("A"), QStringLiteral("A")},
        {QString(), QString()},
    };
    for (const auto& [typed, written] : rows) {
        ThemeFixture::Recipient r;
        r.greeting = typed;
        Gallery g(0, 2, QStringLiteral("first_job"), r);
        EXPECT_EQ(g.field(101), written) << typed.toStdString();
    }
}

// The letter's sentences name languages in lower case; initialisms and the
// level keep their capitals.
TEST(ThemesPicker, LanguagesOfTheLetterAreWrittenAsInASentence)
{
    // The language's name follows ^t or ^T and its level follows ^z, in either order. Only the
    // name is lowered: "^zAlto^tÁrabe" keeps "Alto" and gives "árabe", accent included. "LSE" is
    // all capitals and is left alone, a mark with nothing after it is accepted, and text without a
    // mark is returned as it came.
    const std::pair<QString, QString> rows[] = {
        {QStringLiteral("^tInglés^zIntermedio"), QStringLiteral("^tinglés^zIntermedio")},
        {QStringLiteral("^zAlto^tÁrabe"), QStringLiteral("^zAlto^tárabe")},
        {QStringLiteral("^TEuskera"), QStringLiteral("^Teuskera")},
        {QStringLiteral("^tLSE^zNativo"), QStringLiteral("^tLSE^zNativo")},
        {QStringLiteral("^tinglés"), QStringLiteral("^tinglés")},
        {QStringLiteral("^t"), QStringLiteral("^t")},
        {QStringLiteral("Inglés"), QStringLiteral("Inglés")},
    };
    for (const auto& [stored, written] : rows)
        EXPECT_EQ(GPersonalInfo::languageInSentence(stored), written) << stored.toStdString();

    // The rule again from end to end: first in the languages stored for the letter, then in the
    // letter a click makes, where é appears as its RTF escape.
    Gallery g(0, 1);
    EXPECT_TRUE(g.field(60).contains(QStringLiteral("^tinglés"))) << g.field(60).toStdString();
    g.view.clickItem(g.picker.Themes().front()->Hash());
    EXPECT_TRUE(g.cover.contains(QStringLiteral("ingl\\'e9s"))) << "the letter names the language in lower case";
}

// Spanish and Portuguese write weekdays and months in lower case, at the start of the line too.
TEST(ThemesPicker, DateOfTheLetterFollowsTheOrthographyOfItsLanguage)
{
    struct Case { QLocale locale; QDate day; const char* written; };
    // Spain and Mexico are expected to give the same form, so the territory must not bring
    // capitals back. English keeps its capitals and its own order of month and day. One row is a
    // leap day, 29 February 2020.
    const Case cases[] = {
        {QLocale(QLocale::Spanish, QLocale::Spain), QDate(2026, 12, 16), "miércoles, 16 de diciembre de 2026"},
        {QLocale(QLocale::Spanish, QLocale::Spain), QDate(2024, 1, 1), "lunes, 1 de enero de 2024"},
        {QLocale(QLocale::Spanish, QLocale::Spain), QDate(2020, 2, 29), "sábado, 29 de febrero de 2020"},
        {QLocale(QLocale::Spanish, QLocale::Spain), QDate(2025, 8, 3), "domingo, 3 de agosto de 2025"},
        {QLocale(QLocale::Spanish, QLocale::Mexico), QDate(2025, 9, 18), "jueves, 18 de septiembre de 2025"},
        {QLocale(QLocale::English, QLocale::UnitedStates), QDate(2026, 12, 16), "Wednesday, December 16, 2026"},
        {QLocale(QLocale::Portuguese, QLocale::Brazil), QDate(2026, 12, 16), "quarta-feira, 16 de dezembro de 2026"},
    };
    for (const Case& c : cases) {
        // letterDate() receives only the day and takes the language from the user locale, so the
        // locale has to change before each call.
        GLocale::setUserLocale(c.locale);
        EXPECT_EQ(CVThemesPicker::letterDate(c.day), QString::fromUtf8(c.written)) << c.written;
    }
    GLocale::resetUserLocale();
    // A locale text that capitalises Spanish words is lowered all the same.
    EXPECT_EQ(CVThemesPicker::fixDateCase(QStringLiteral("Miércoles, 16 De Diciembre De 2026"), QLocale::Spanish),
              QStringLiteral("miércoles, 16 de diciembre de 2026"));
    // Both halves of a hyphenated weekday are lowered.
    EXPECT_EQ(CVThemesPicker::fixDateCase(QStringLiteral("Quarta-Feira, 16 De Dezembro De 2026"), QLocale::Portuguese),
              QStringLiteral("quarta-feira, 16 de dezembro de 2026"));
}

// A click makes the combination's two documents, equal to the generator's
// output for the same formats and style sheet; a second click formats nothing.
TEST(ThemesPicker, AClickMakesBothDocumentsOnceAndRemembersThem)
{
    Gallery g(3);
    // Points at a theme the picker holds, so it is valid only while `g` lives. Name, orientation
    // and style sheet are all needed to single out one item, since a group repeats its variants in
    // each sheet.
    const CTheme* theme = nullptr;
    for (const auto& t : g.picker.Themes())
        if (t->Name() == QStringLiteral("Centrado expandido con perfil encajonado") && t->Orientation() == toNormal
            && t->StyleSheet() == QStringLiteral("Bosque"))
            theme = t.get();
    ASSERT_NE(theme, nullptr);
    // Starts listening after the gallery is built, so the check for no reports covers the click
    // alone.
    TestSupport::ReportRecorder reports;
    ASSERT_TRUE(g.view.clickItem(theme->Hash()));
    // The order is part of what is promised: the letter comes before the résumé, and both fall
    // between start and end.
    EXPECT_EQ(g.events, (QStringList{"start", "cover", "resume", "end"}));
    EXPECT_TRUE(reports.reports().empty());
    // Counts documents, not clicks: one letter and one résumé make 2.
    EXPECT_EQ(g.picker.FormattedCount(), 2);
    const QString cover = g.cover;
    const QString resume = g.resume;
    EXPECT_EQ(cover, generated(g.db(), theme->CoverFilename(), theme->StyleSheet(), CareerLogShelf::CoverLetter));
    EXPECT_EQ(resume, generated(g.db(), theme->ResumeFilename(), theme->StyleSheet(), CareerLogShelf::Working));
    EXPECT_TRUE(cover.contains(QStringLiteral("Log\\'edstica Integral del Norte")));

    // A repeated click sends the same four signals with the same texts, so a listener cannot tell
    // it from the first. Only the count, still 2, shows that nothing was formatted again.
    g.events.clear();
    g.view.clickItem(theme->Hash());
    EXPECT_EQ(g.events, (QStringList{"start", "cover", "resume", "end"}));
    EXPECT_EQ(g.picker.FormattedCount(), 2);
    EXPECT_EQ(g.cover, cover);
    EXPECT_EQ(g.resume, resume);

    // Another variant of the theme in the same sheet: its own letter and résumé.
    for (const auto& t : g.picker.Themes())
        if (t->Name() == theme->Name() && t->Orientation() == toAchievements && t->StyleSheet() == theme->StyleSheet())
            g.view.clickItem(t->Hash());
    // Two more documents, 2 + 2 = 4: the letter is made anew as well, although name and style
    // sheet are the same.
    EXPECT_EQ(g.picker.FormattedCount(), 4);
    EXPECT_NE(g.resume, resume);
}

// New recipient data counts only after zapMemo; then the same item makes a
// letter for the new company, never the remembered one.
TEST(ThemesPicker, ForgetsTheLetterOfTheOldRecipient)
{
    Gallery g(0, 1);
    const QString key = g.picker.Themes().front()->Hash();
    g.view.clickItem(key);
    const QString before = g.cover;
    g.picker.setCompanyName(QStringLiteral("Astilleros Ribera"));
    // The setter alone does not touch the shelf; field 110 still has the company given at
    // creation.
    EXPECT_EQ(g.field(110), ThemeFixture::Recipient().company);
    g.view.clickItem(key);
    EXPECT_EQ(g.cover, before);

    // Does two things that are checked apart: it writes the new data to the shelf, and it drops
    // the remembered documents so that the next click formats again. Call it after the setters, or
    // their values stay unused.
    g.picker.zapMemo();
    EXPECT_EQ(g.field(110), QStringLiteral("Astilleros Ribera"));
    g.view.clickItem(key);
    EXPECT_NE(g.cover, before);
    EXPECT_TRUE(g.cover.contains(QStringLiteral("Astilleros Ribera")));
}

TEST(ThemesPicker, EmphasisSettingMarksTheLettersEmphasisedWords)
{
    // The setting belongs to the application and outlives this test, so its value is kept here and
    // put back after the loop.
    const bool previous = GApp::EmphasizeCoverLetter();
    QString plain, emphasised;
    for (bool on : {false, true}) {
        // Set before the gallery is built, so that both the creation and the click see it. Each
        // round needs a new gallery, as a remembered letter would otherwise come back unchanged.
        GApp::setEmphasizeCoverLetter(on);
        Gallery g(0, 1);
        g.view.clickItem(g.picker.Themes().front()->Hash());
        (on ? emphasised : plain) = g.cover;
    }
    GApp::setEmphasizeCoverLetter(previous);
    EXPECT_NE(plain, emphasised);
}

TEST(ThemesPicker, EachPickerKeepsItsOwnArchiveWhileItLives)
{
    // Declared outside the block because the paths are looked up again once both pickers are gone.
    QString first, second;
    {
        Gallery a, b;
        first = a.picker.ArchivePath();
        second = b.picker.ArchivePath();
        EXPECT_NE(first, second);
        EXPECT_TRUE(QFileInfo::exists(first));
        EXPECT_TRUE(first.endsWith(QStringLiteral("pfts_es.rar")));
    }
    // Leaving the block destroyed both pickers, and each must have taken its archive along.
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_FALSE(QFileInfo::exists(second));
}
