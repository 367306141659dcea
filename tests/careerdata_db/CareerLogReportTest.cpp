/*
 * Checks the career-log page that CCareerLogReport::fill makes from HTML resource 350 and the
 * fields held in a database. A test stores raw field strings, with ^x marks before their
 * subfields, builds the page and compares the result. Checks on the HTML source spell accents as
 * entities; checks on what a reader sees go through show(), which lets QTextDocument read the
 * page, and use plain letters. Tests that loop over cases share one database between them, so each
 * round first empties the field or the whole log, or the previous round's values would still be on
 * the page.
 */
#include "model/careerdata/CCareerLogReport.h"
#include "model/careerdata/CJobSearchSituationPersister.h"
#include "model/careerdata/CVelmIsisDB.h"
#include "core/GString.h"
#include "CareerLogTestSupport.h"

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new object of this class for each test, so a test starts with its own folder
// and database and sees nothing another one stored.
class CareerLogPage : public ::testing::Test {
protected:
    // The setup is here and not in a constructor because ASSERT_TRUE needs a function returning
    // void. If Create fails, clearLog is not reached and GoogleTest skips the test body.
    void SetUp() override
    {
        m_db = std::make_shared<CVelmIsisDB>();
        ASSERT_TRUE(m_db->Create(m_folder.filePath(QStringLiteral("CLog.mst"))));
        clearLog();
    }
    // Empty, as a new log starts: looking for a first job, every section offered.
    void clearLog()
    {
        // The situation is stored after the shelf is emptied, so that the emptying cannot take it
        // away again. The thirteen edit links expected elsewhere rest on the first-job situation
        // set here.
        m_db->zapShelf(0);
        CJobSearchSituationPersister::store(*m_db, jssFirstJob);
    }
    // Fills a freshly fetched template on each call, so the result shows the database as it is at
    // that moment; a page kept from before a setField does not change. Leaving out fill's third
    // argument gives the page with thirteen edit links; the personal data test passes true and
    // expects fourteen.
    QString page() { return CCareerLogReport::fill(GString::rcFile(350, QStringLiteral("html")), *m_db); }

    // Declared before m_db because members are destroyed in reverse order: the pointer to the
    // database goes first, then the folder its file lies in.
    QTemporaryDir m_folder;
    std::shared_ptr<CVelmIsisDB> m_db;
};

// In the order the page must show them, and with the entities of the HTML source, because the
// search runs on the raw page. The languages heading is not here, as it appears only once a
// language is stored.
const char* const kTitles[] = {"Datos Personales", "Perfil", "Formaci&oacute;n Acad&eacute;mica", "Otros Cursos",
                               "Pr&aacute;cticas y Experiencia Relacionada", "Experiencia Laboral", "Otras habilidades", "Publicaciones",
                               "Congresos y Reuniones", "Referencias", "Premios recibidos", "Actividades",
                               "Experiencia Internacional"};

} // namespace

TEST_F(CareerLogPage, EmptyLogShowsEveryTitleAndEditLinkInOrder)
{
    const QString html = page();
    // Starting at -1 lets a title at any position pass the first comparison. A missing title gives
    // -1 from indexOf, which is never greater than last, so the one check covers both presence and
    // order.
    qsizetype last = -1;
    for (const char* title : kTitles) {
        // The angle brackets on both sides make the title the whole text of an element, so the
        // same word inside a longer sentence does not match.
        const qsizetype at = html.indexOf(QStringLiteral(">") + QString::fromUtf8(title) + QStringLiteral("<"));
        EXPECT_GT(at, last) << title;
        last = at;
    }
    EXPECT_EQ(html.count(QStringLiteral("Editar &raquo;")), 13);
    // Placeholders begin with a dollar sign, as $Edit does. The log is empty, so one left on the
    // page could not have come from stored text.
    EXPECT_FALSE(html.contains(QStringLiteral("$")));
    EXPECT_FALSE(html.contains(QStringLiteral("Idiomas")));  // no skills, no heading
    for (const char* tag : {"10", "50", "40", "42", "43", "52", "61", "62", "63", "54", "67", "66", "68"})
        EXPECT_TRUE(html.contains(QStringLiteral("href=\"code:%1\"").arg(QString::fromLatin1(tag)))) << tag;
}

// The related experience shows as the wizard offers it: where the person's situation
// leaves it out of the wizard, an empty section has no heading, and one written
// before the situation changed is shown without a link to a page that lacks it.
TEST_F(CareerLogPage, TheRelatedExperienceFollowsTheWizardForTheSituation)
{
    // Heading and link are looked for separately because they part ways: with an entry stored and
    // the section not offered, the heading stays and the link goes.
    const QString heading = QStringLiteral(">Pr&aacute;cticas y Experiencia Relacionada<");
    const QString editLink = QStringLiteral("href=\"code:43\"");
    struct Case {
        int situation;
        bool offered;
    };
    const Case cases[] = {
        {jssFirstJob, true},
        {jssShortConsistentExperience, true},
        {jssLongTermUnemployed, false},
        {jssLongConsistentHistory, false},
        {jssErraticUnrelatedJobs, false},
        {jssPeriodsOfUnemployment, false},
        {jssUnrelatedExperience, false},
    };
    for (const Case& c : cases) {
        CJobSearchSituationPersister::store(*m_db, c.situation);
        // Needed from the second round on: the entry written further down in the previous round
        // would otherwise still be there and bring the heading to a page meant to be empty.
        m_db->zapField(CareerLogTag::RelatedExperience, CareerLogShelf::Stored);
        const QString empty = page();
        EXPECT_EQ(empty.contains(heading), c.offered) << c.situation;
        EXPECT_EQ(empty.contains(editLink), c.offered) << c.situation;
        // The work experience serves as a control: the situation may take away the related
        // section, but not its neighbour.
        EXPECT_TRUE(empty.contains(QStringLiteral(">Experiencia Laboral<"))) << c.situation;

        m_db->setField(QStringLiteral("^aAtención al cliente^cTalleres Gómez^b2010"), CareerLogTag::RelatedExperience,
                       CareerLogShelf::Stored);
        const QString written = page();
        EXPECT_TRUE(written.contains(heading)) << c.situation;
        EXPECT_TRUE(written.contains(QStringLiteral("Talleres G&oacute;mez"))) << c.situation;
        EXPECT_EQ(written.contains(editLink), c.offered) << c.situation;
        // Counting the links shows that the situation costs the page this one link and no other:
        // 13 less the one to field 43 makes 12.
        EXPECT_EQ(written.count(QStringLiteral("href=\"code:")), c.offered ? 13 : 12) << c.situation;
    }
}

TEST_F(CareerLogPage, StoredTextNeverAddsMarkupOrLinksAndPlaceholdersInItStay)
{
    // The $Edit in the name must come out as typed, so text already put into the page may not be
    // searched for placeholders again. The two subfields are joined by a blank, giving "$Edit
    // Ruiz".
    m_db->setField(QStringLiteral("^n<b>Ana</b> $Edit^aRuiz"), 10, 0);
    m_db->setField(QStringLiteral("code:52"), 26, 0);
    m_db->setField(QStringLiteral("ana@example.com\"><a href=\"code:10"), 24, 0);
    const QString html = page();
    EXPECT_FALSE(html.contains(QStringLiteral("<b>Ana")));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt;Ana&lt;/b&gt; $Edit Ruiz"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("href=\"http://code:52\"")));
    // The one link counted is the page's own for field 10. The quote in the stored e-mail would
    // end the address and open a second such link if it were not escaped.
    EXPECT_EQ(html.count(QStringLiteral("href=\"code:10\"")), 1);
}

TEST_F(CareerLogPage, OneOccurrenceIsALineAndSeveralAreAList)
{
    // In the rows with two values, shown is taken from the second, so the check also proves that
    // later occurrences reach the page and not just the first.
    struct Case {
        const char* name;
        int tag;
        QStringList values;
        const char* shown;
        bool list;
    };
    const Case cases[] = {
        {"one publication", 62, {QStringLiteral("^aMi libro^dEditorial Sur^s2019")}, "Mi libro", false},
        {"two publications", 62, {QStringLiteral("^aUno^dSur"), QStringLiteral("^aDos^dNorte")}, "Dos", true},
        {"one activity", 66, {QStringLiteral("Voluntariado")}, "Voluntariado", false},
        {"two honours", 67, {QStringLiteral("Premio A"), QStringLiteral("Premio B")}, "Premio B", true},
        {"one congress", 63, {QStringLiteral("^aCongreso de Química^lMadrid")}, "Madrid", false},
        {"two courses", 42, {QStringLiteral("^bExcel^cCentro"), QStringLiteral("^bWord^cCentro")}, "Word", true},
    };
    for (const auto& row : cases) {
        m_db->zapField(row.tag, 0);
        m_db->setFields(*listOf(row.values), row.tag, true, 0);
        const QString html = page();
        EXPECT_TRUE(html.contains(QString::fromUtf8(row.shown))) << row.name;
        // The whole page is searched, so a row with one value also requires that no other section
        // has a list.
        EXPECT_EQ(html.contains(QStringLiteral("<ul")), row.list) << row.name;
        // The next row may use another field. Two publications left behind would keep their list
        // on the page and fail the "one activity" row, which expects none.
        m_db->zapField(row.tag, 0);
    }
}

TEST_F(CareerLogPage, LanguagesBringTheirHeading)
{
    m_db->setField(QStringLiteral("^tInglés^zAvanzado"), 60, 0);
    const QString html = page();
    EXPECT_TRUE(html.contains(QStringLiteral("<h3>Idiomas</h3>")));
    EXPECT_TRUE(html.contains(QStringLiteral("Ingl&eacute;s: Avanzado")));
    // A language on its own must not bring the computing heading with it.
    EXPECT_FALSE(html.contains(QStringLiteral("Inform&aacute;tica</h3>")));
}

namespace {

// The page as it is shown: its text, and each link with the text it carries.
struct Shown {
    QString text;
    QList<QPair<QString, QString>> links;
};

// Returns what a reader gets: markup gone, entities decoded, line breaks as \n. Links are gathered
// by walking the text blocks, table cells included, and reading the address off each fragment's
// format.
Shown show(const QString& html)
{
    QTextDocument doc;
    doc.setHtml(html);
    Shown shown;
    shown.text = doc.toPlainText();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString href = it.fragment().charFormat().anchorHref();
            if (href.isEmpty())
                continue;
            // Qt starts a new fragment wherever the format changes, so one link can arrive in
            // several pieces. Neighbouring pieces with the same address are joined. Plain text is
            // skipped before this point, so it does not separate them.
            if (!shown.links.isEmpty() && shown.links.last().first == href)
                shown.links.last().second += it.fragment().text();
            else
                shown.links.append({href, it.fragment().text()});
        }
    return shown;
}

// Collects the distinct tags exactly as written, attributes included, so a known tag with an added
// attribute counts as a new one. A match ends at the first closing bracket, and a tag broken over
// two lines is still one match.
QSet<QString> tagsOf(const QString& html)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QSet<QString> tags;
    for (auto it = tag.globalMatch(html); it.hasNext();)
        tags.insert(it.next().captured(0));
    return tags;
}

// The numbers after "code:" in the edit links. Some fields the page shows have no entry, such as
// 14, 20, 24, 26, 41 and 60.
const char* const kEditTags[] = {"10", "50", "40", "42", "43", "52", "61", "62", "63", "54", "67", "66", "68"};

} // namespace

// Whatever a field holds, it reaches the page as text: no tag, attribute or link
// of its own, the thirteen edit links untouched, and the text shown as written.
TEST_F(CareerLogPage, HostileTextsInEveryFieldStayText)
{
    struct Field {
        int tag;
        const char* subfield; // "" for a field without subfields
        bool inLink;          // shown inside a link's address too: a line break is a blank there
    };
    // Each field is tried with each value below, 37 times 13 pages, so a new row here adds
    // thirteen rounds.
    const Field fields[] = {
        {10, "n", false}, {10, "a", false}, {14, "s", false}, {14, "v", false}, {14, "c", false},
        {20, "t", false}, {20, "z", false}, {24, "", true},   {26, "", true},   {40, "b", false},
        {40, "c", false}, {41, "b", false}, {41, "m", false}, {42, "b", false}, {42, "c", false},
        {43, "a", false}, {43, "c", false}, {43, "n", false}, {43, "q", false}, {50, "n", false},
        {52, "a", false}, {52, "j", false}, {52, "c", false}, {52, "e", false}, {52, "q", false},
        {54, "n", true},  {54, "e", true},  {54, "c", true},  {60, "t", false}, {61, "z", false},
        {62, "a", false}, {62, "d", false}, {63, "a", false}, {63, "l", false}, {66, "", false},
        {67, "", false},  {68, "", false},
    };
    // Besides tags and quotes there are entities already written out, which must show as typed and
    // not be decoded, three kinds of line break, and texts that look like links or placeholders.
    const char* const values[] = {
        "say \"hi\" \"><a href=\"code:10\">",
        "<b>bold</b> <img src=x>",
        "a > b",
        "Tom &amp; Jerry &lt;i&gt;",
        "line one\r\nline two",
        "ends in a break\n",
        "cr\ronly",
        "code:52",
        "$Edit $Name $Phone",
        "javascript:alert(1)",
        "it's 'quoted'",
        "C:\\temp\\b bold\\b0 {x}",
        "¿Sí? € ñ",
    };
    // A tag on the finished page must come from the template, from the fixed set of formatting
    // tags, or be a link to a mail or web address. Whatever else turns up came from the stored
    // value.
    const QSet<QString> templateTags = tagsOf(GString::rcFile(350, QStringLiteral("html")));
    // Quotes and angle brackets are barred inside the address, so a value that closed the
    // attribute early would not match. Edit links do not match either; they have to be among the
    // template's tags.
    static const QRegularExpression addressLink(QStringLiteral("^<a href=\"(mailto:|http://)[^\"<>]*\">$"));
    static const QSet<QString> formatTags = {
        QStringLiteral("<p>"),  QStringLiteral("<br>"),  QStringLiteral("<hr>"),   QStringLiteral("<strong>"),
        QStringLiteral("</strong>"), QStringLiteral("<i>"), QStringLiteral("</i>"), QStringLiteral("<ul>"),
        QStringLiteral("</ul>"), QStringLiteral("<li>"), QStringLiteral("<h3>"),   QStringLiteral("</h3>"),
        QStringLiteral("<h4>"), QStringLiteral("</h4>"), QStringLiteral("</a>"),
    };
    for (const Field& field : fields) {
        for (const char* raw : values) {
            const QString value = QString::fromUtf8(raw);
            SCOPED_TRACE(QStringLiteral("field %1^%2, value %3")
                             .arg(field.tag)
                             .arg(QLatin1String(field.subfield), value)
                             .toStdString());
            // With one field filled at a time, a failure points to a single pair of field and
            // value, which the trace names.
            clearLog();
            // Field 10 with subfield n is stored as "^n" plus the value; field 24, whose subfield
            // is empty, takes the value bare.
            const QString prefix = *field.subfield ? QStringLiteral("^") + QLatin1String(field.subfield) : QString();
            m_db->setField(prefix + value, field.tag, 0);
            const QString html = page();
            for (const QString& tag : tagsOf(html))
                EXPECT_TRUE(templateTags.contains(tag) || formatTags.contains(tag)
                            || addressLink.match(tag).hasMatch())
                    << tag.toStdString();
            // Counted in the source, where the first value of the list would make it fourteen if
            // its quotes and brackets were kept. The set below then shows that the thirteen
            // addresses differ.
            EXPECT_EQ(html.count(QStringLiteral("href=\"code:")), 13);
            const Shown shown = show(html);
            QSet<QString> editLinks;
            for (const auto& [href, text] : shown.links) {
                if (href.startsWith(QLatin1String("code:"))) {
                    editLinks.insert(href);
                    // QTextDocument stands an inline image in the text as an object replacement
                    // character. It is removed so that a picture inside the link does not spoil
                    // the comparison.
                    EXPECT_EQ(QString(text).remove(QChar::ObjectReplacementCharacter).trimmed(),
                              QStringLiteral("Editar »"));
                } else {
                    // This also covers "javascript:alert(1)" and "code:52" stored as e-mail or web
                    // page: they may appear only behind one of these two prefixes.
                    EXPECT_TRUE(href.startsWith(QLatin1String("mailto:")) || href.startsWith(QLatin1String("http://")))
                        << href.toStdString();
                }
            }
            EXPECT_EQ(editLinks.size(), 13);
            // Shown as written; a line break is a line break, or a blank inside an address.
            QString expected = value;
            // The pair \r\n has to go first. Replacing single \r characters before it would turn
            // "line one\r\nline two" into two line breaks where the page shows one.
            expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
            if (field.inLink)
                expected.replace(u'\n', u' ');
            // Trimmed because a break at the end of a value need not be visible: "ends in a
            // break\n" is looked for without its last character.
            EXPECT_TRUE(shown.text.contains(expected.trimmed())) << shown.text.toStdString();
        }
    }
}

// A line break ending the e-mail address, then a web page that reads like an
// attribute: the e-mail link keeps its one address and no edit link is added.
TEST_F(CareerLogPage, ABreakInsideALinkDoesNotOpenItToALaterValue)
{
    m_db->setField(QStringLiteral("ana@example.com\n"), 24, 0);
    m_db->setField(QStringLiteral("x href=code:10 y"), 26, 0);
    // Read through QTextDocument, since the question is how a parser splits the attributes, which
    // a search in the source would not tell.
    const Shown shown = show(page());
    QStringList hrefs;
    for (const auto& link : shown.links)
        hrefs << link.first;
    EXPECT_EQ(hrefs.count(QStringLiteral("code:10")), 1) << hrefs.join(QLatin1Char('|')).toStdString();
    // The blank at the end is the stored line break, turned into a space inside the address.
    EXPECT_TRUE(hrefs.contains(QStringLiteral("mailto:ana@example.com ")));
    EXPECT_TRUE(hrefs.contains(QStringLiteral("http://x href=code:10 y")));
}

// Only the fields the page shows reach it: runtime groups kept in a stored
// record (an imported file can hold anything) are made afresh, never copied.
TEST_F(CareerLogPage, StoredRuntimeFieldsNeverReachThePage)
{
    m_db->setField(QStringLiteral("^a<b>Ventas</b>^cAcme"), 2000, 0);
    m_db->setField(QStringLiteral("^a<b>Ventas</b>^jJefe"), 2001, 0);
    const QString html = page();
    // Searching for the bare word catches the stored group whether its tags were kept, escaped or
    // removed.
    EXPECT_FALSE(html.contains(QStringLiteral("Ventas"))) << html.toStdString();
}

// What a filled career log shows: separators only between values that are
// there, and each section's edit link on its title's row.
TEST_F(CareerLogPage, SeparatorsStandOnlyBetweenValuesAndEditLinksBesideTheirTitles)
{
    struct Case {
        int tag;
        const char* stored;
        const char* shown;
    };
    // The order shown is not the order stored. "^a2017^bGrado^cSalamanca^g7,8^o10" gives b, c and
    // a joined by commas and closed with a full stop, then the mark as a sentence of its own:
    // "Grado, Salamanca, 2017. Nota: 7,8 sobre 10." Where a part is missing, its separator goes
    // too.
    const Case cases[] = {
        {20, "^t612345678", "612345678\n"},
        {20, "^tMóvil^z600111222", "Móvil: 600111222"},
        {20, "^z912345678", "912345678"},
        {41, "^bMáster^cUniversidad de León", "Máster, Universidad de León."},
        {41, "^a2017^bGrado^cSalamanca^g7,8^o10", "Grado, Salamanca, 2017. Nota: 7,8 sobre 10."},
        {40, "^a2012^bBachillerato^cIES Cervantes", "Bachillerato, IES Cervantes, 2012."},
        {14, "^sCalle Mayor, 1^vMadrid", "Calle Mayor, 1\nMadrid"},
        {14, "^vMadrid^z28009", "28009 Madrid"},
        {14, "^vMadrid^pMadrid^z28009^cEspaña", "28009 Madrid\nEspaña"},
        {14, "^pToledo", "Toledo"},
        {40, "^g8,5^o10", "Nota: 8,5 sobre 10."},
        {63, "^aCongreso de Química^lMadrid", "Congreso de Química, Madrid."},
        {63, "^lMadrid^pPonente", "Madrid. Ponente."},
        {42, "^bExcel", "Excel."},
        {42, "^bExcel^cCentro Sur^h20 h", "Excel, Centro Sur (20 h)."},
        {54, "^nAna^aRuiz^jJefa de ventas", "Jefa de ventas"},
        {54, "^nAna^jJefa^pMadrid", "Jefa, Madrid"},
        {52, "^jJefe^cRuiz^f2019", "Ruiz. 2019."},
        {43, "^cTalleres Gómez^b2010", "Talleres Gómez. 2010."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        clearLog();
        m_db->setField(QString::fromUtf8(c.stored), c.tag, 0);
        const QString text = show(page()).text;
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.shown))) << text.toStdString();
        // A colon at a line's end would be a label without its value, and ", ." a comma kept for a
        // part that is not there.
        EXPECT_FALSE(text.contains(QStringLiteral(":\n")) || text.contains(QStringLiteral(", .")));
        // No separator left hanging at a line's end or standing before nothing.
        static const QRegularExpression dangling(QStringLiteral("[,-]\\s*(\\n|$)|^\\s*[,.-] |\\n\\s*[,.-] "));
        // The pattern finds a comma or hyphen with nothing after it on the line, and a comma, full
        // stop or hyphen followed by a blank at the start of a line. A full stop at a line's end
        // is allowed, since sentences end that way.
        EXPECT_FALSE(dangling.match(text).hasMatch()) << text.toStdString();
    }
    // The last case is still stored here, which does no harm: the situation is again the first
    // job, so the thirteen links are expected.
    const QString html = page();
    for (const char* tag : kEditTags) {
        const qsizetype link = html.indexOf(QStringLiteral("href=\"code:%1\"").arg(QLatin1String(tag)));
        // Goes back from the link to the nearest row start. If the title cell lies between the
        // two, both are in the same row.
        const qsizetype rowStart = html.lastIndexOf(QStringLiteral("<tr>"), link);
        EXPECT_TRUE(html.mid(rowStart, link - rowStart).contains(QStringLiteral("class=\"title\""))) << tag;
    }
}

// The address is written the Spanish way: postal code before the town, the province in
// brackets after it only where it is another name, the country on a line of its own.
TEST_F(CareerLogPage, TheAddressIsWrittenAsASpanishPostalAddress)
{
    struct Case {
        const char* stored;
        const char* shown;
    };
    // "^vMedina del Campo^pValladolid^z47400" becomes "47400 Medina del Campo (Valladolid)", while
    // Valladolid as both town and province is written once. A province after a postal code keeps
    // its brackets even without a town, but standing alone it has none. The \n closing some
    // expected texts proves that nothing more follows on that line.
    const Case cases[] = {
        {"^sCalle Mayor, 1^vValladolid^pValladolid^z47001", "Calle Mayor, 1\n47001 Valladolid\n"},
        {"^vMedina del Campo^pValladolid^z47400^cEspaña", "47400 Medina del Campo (Valladolid)\nEspaña"},
        {"^vGetafe^pMadrid", "Getafe (Madrid)\n"},
        {"^z28009^pMadrid", "28009 (Madrid)\n"},
        {"^z28009", "28009\n"},
        {"^pToledo^cEspaña", "Toledo\nEspaña"},
        {"^sCalle Mayor, 1^cEspaña", "Calle Mayor, 1\nEspaña"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        clearLog();
        m_db->setField(QString::fromUtf8(c.stored), CareerLogTag::PostalAddress, 0);
        const QString text = show(page()).text;
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.shown))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("()")) || text.contains(QStringLiteral(",\n"))) << text.toStdString();
    }
}

// A value that ends in an abbreviation's full stop takes no second one from the sentence.
TEST_F(CareerLogPage, AnAbbreviationAtTheEndOfAValueKeepsOneFullStop)
{
    struct Case {
        int tag;
        const char* stored;
        const char* shown;
    };
    // Only a full stop is saved: after "S. L." the year follows directly in "Construcciones Ruiz
    // S. L. 2015", but in "Academia Norte S. L., 2014" the comma is still needed.
    const Case cases[] = {
        {52, "^jJefe de obra^cConstrucciones Ruiz S. L.^b2015^f2019", "Construcciones Ruiz S. L. 2015"},
        {43, "^cTalleres Gómez S. A.^b2010^e2012", "Talleres Gómez S. A. 2010"},
        {52, "^jJefe^cRuiz^b2015^f2019^qMás ventas en EE. UU.", "Más ventas en EE. UU. "},
        {41, "^bGrado^cEscuela Sur S. A.", "Grado, Escuela Sur S. A."},
        {42, "^bExcel^cAcademia Norte S. L.^a2014^h20 h", "Academia Norte S. L., 2014"},
        {62, "^aMi libro^dEditorial Sur^sMadrid: Sur, S. A.", "Madrid: Sur, S. A."},
        {63, "^aCongreso^lMadrid^d2018^pOrganizado por la Univ.", "Organizado por la Univ."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        clearLog();
        m_db->setField(QString::fromUtf8(c.stored), c.tag, 0);
        const QString text = show(page()).text;
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.shown))) << text.toStdString();
        // The whole page is searched, so its fixed texts must not contain two full stops in a row
        // either.
        EXPECT_FALSE(text.contains(QStringLiteral(".."))) << text.toStdString();
    }
}

// The personal data (fields 500 to 508) have a section of their own, with the link
// to the page that edits them, for an edition that has that page; one line per
// value given, in the page's order.
TEST_F(CareerLogPage, PersonalDataShowTheirValuesUnderTheirOwnEditLink)
{
    const QString without = CCareerLogReport::fill(GString::rcFile(350, QStringLiteral("html")), *m_db);
    EXPECT_FALSE(without.contains(QStringLiteral("code:502")));
    EXPECT_FALSE(without.contains(QStringLiteral("Datos personales adicionales")));

    // Builds the page anew at each call, so the same lambda serves before and after the fields are
    // stored.
    const auto withData = [this] {
        return show(CCareerLogReport::fill(GString::rcFile(350, QStringLiteral("html")), *m_db, true)).text;
    };
    const QString empty = CCareerLogReport::fill(GString::rcFile(350, QStringLiteral("html")), *m_db, true);
    EXPECT_TRUE(empty.contains(QStringLiteral("href=\"code:502\"")));
    // The thirteen usual links and one more for this section; its address names field 502 although
    // the section covers nine fields.
    EXPECT_EQ(empty.count(QStringLiteral("Editar &raquo;")), 14);
    EXPECT_FALSE(withData().contains(QStringLiteral("Fecha de Nacimiento")));

    // Some fields hold codes that the page has to translate: the date 19900312 becomes 12/03/1990,
    // "nil" in 506 becomes "Mujer" and "t" in 508 becomes "Sí". Field 507 holds its "Sí" as shown.
    m_db->setField(QStringLiteral("19900312"), 500, 0);
    m_db->setField(QStringLiteral("nil"), 506, 0);
    m_db->setField(QStringLiteral("^tDNI^n12345678Z"), 505, 0);
    m_db->setField(QStringLiteral("Británica"), 504, 0);
    m_db->setField(QStringLiteral("Sí"), 507, 0);
    m_db->setField(QStringLiteral("Soltera <b>"), 502, 0);
    m_db->setField(QStringLiteral("B"), 501, 0);
    m_db->setField(QStringLiteral("t"), 508, 0);
    const QString text = withData();
    // The page's order is not that of the field numbers: 500, 506, 505, 504, 507, 502, 501, 508.
    const QStringList lines = {"Fecha de Nacimiento: 12/03/1990", "Sexo: Mujer", "Documento de Identidad: DNI 12345678Z",
                               "Nacionalidad: Británica", "Permiso de trabajo: Sí", "Estado Civil: Soltera <b>",
                               "Carnet de conducir: B", "Vehículo propio: Sí"};
    qsizetype last = text.indexOf(QStringLiteral("Datos personales adicionales"));
    // The search minds capitals, so "Datos Personales" does not match the longer heading with its
    // small p.
    EXPECT_GT(last, text.indexOf(QStringLiteral("Datos Personales")));
    for (const QString& line : lines) {
        const qsizetype at = text.indexOf(line);
        EXPECT_GT(at, last) << line.toStdString() << "\n" << text.toStdString();
        last = at;
    }
    // Together with the start at the section's heading, this places the lines between that heading
    // and the profile.
    EXPECT_LT(last, text.indexOf(QStringLiteral("Perfil")));
}
