/*
 * Takes the company search wizard through its four pages over a sample database and checks the
 * Spanish report that closes it. SearchReport feeds ready facts to the text builder alone. The
 * SearchWizard tests start the wizard from the database, fetch its pages by key, click as a person
 * would and compare the controller's counts with the labels and the report. Message boxes are
 * answered through TestSupport, whose answer is shared state, so the fixture sets it before each
 * test and resets it after. Finishing or cancelling raises FinishedSearch, and only a finished
 * search reaches the database.
 */
#include "CompanyFixture.h"
#include "companies/CCompanyDb.h"
#include "companies/CSearchController.h"
#include "companies/CSearchPage1.h"
#include "companies/CSearchPage2.h"
#include "companies/CSearchPage3.h"
#include "companies/CSearchPage4.h"
#include "companies/GSearchReport.h"
#include "core/GString.h"
#include "services/CCompany.h"
#include "services/CHits.h"
#include "wizard/CWizard.h"
#include "FocusWalk.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

int boxesSaying(int stringId)
{
    // The recorded requests pile up during a test, so callers compare this count with one taken
    // earlier and do not expect a fixed number.
    int n = 0;
    for (const auto& r : TestSupport::modalRequests())
        n += r.text == GString::rcString(stringId) ? 1 : 0;
    return n;
}

} // namespace

TEST(SearchReport, SaysInSpanishWhatTheSearchWillSave)
{
    const QString plain =
        QStringLiteral("Pulsa «Finalizar» para guardar estas empresas como resultado de la búsqueda.");
    using F = GSearchReport::Facts;
    // Sets only the count and the keywords; what a case does not set stays at the defaults of
    // Facts, which add no sentence about ranges, sectors or provinces.
    const auto facts = [](qint32 count, QStringList keywords) {
        F f;
        f.count = count;
        f.keywords = std::move(keywords);
        return f;
    };
    F bothRanges = facts(5, {QStringLiteral("acero")});
    bothRanges.sales = bothRanges.employees = true;
    bothRanges.salesFrom = QStringLiteral("10");
    bothRanges.salesTo = QStringLiteral("50");
    bothRanges.employeesFrom = QStringLiteral("5");
    bothRanges.employeesTo = QStringLiteral("100");
    F employees = facts(1, {QStringLiteral("acero")});
    employees.employees = true;
    employees.employeesFrom = QStringLiteral("5");
    employees.employeesTo = QStringLiteral("100");
    F lists = facts(3, {QStringLiteral("vino")});
    // sectorsIncluded is left unset, so the sectors are reported as excluded, while the provinces
    // are reported as the only ones included. One case thus covers both wordings.
    lists.sectors = {QStringLiteral("Banca"), QStringLiteral("Seguros"), QStringLiteral("Industria")};
    lists.states = {QStringLiteral("Madrid"), QStringLiteral("Sevilla")};
    lists.statesIncluded = true;
    F oneSector = facts(3, {QStringLiteral("vino")});
    oneSector.sectors = {QStringLiteral("Banca")};
    oneSector.sectorsIncluded = true;
    F tooMany = facts(2500, {QStringLiteral("vino")});
    tooMany.newSelection = true;
    // What a person typed is never read as a mark of the table's texts.
    F marks = facts(2, {QStringLiteral("%1"), QStringLiteral("%2%")});
    // Each text is the whole report, with paragraphs parted by an empty line. Keywords are joined
    // with "o", which turns into "u" before an "o" sound; sectors and provinces use "y", which
    // turns into "e" before an "i" sound, as in "Seguros e Industria". A count of 0 gives one
    // sentence and no closing line, and 1 puts the first sentence in the singular. For 2500
    // companies the full count is shown, but the note limits saving to 2000.
    const struct {
        const char* name;
        F facts;
        QString text;
    } cases[] = {
        {"nothing selected", facts(0, {QStringLiteral("acero")}), QStringLiteral("No se ha seleccionado ninguna empresa.")},
        {"keywords only", facts(12, {QStringLiteral("software"), QStringLiteral("marketing"), QStringLiteral("Madrid")}),
         QStringLiteral("Se han seleccionado 12 empresas relacionadas con software, marketing o Madrid.\r\n\r\n") + plain},
        {"any of the words: \"o\"", facts(282, {QStringLiteral("software"), QStringLiteral("Zaragoza")}),
         QStringLiteral("Se han seleccionado 282 empresas relacionadas con software o Zaragoza.\r\n\r\n") + plain},
        {"\"u\" before a sound of \"o\"", facts(2, {QStringLiteral("plata"), QStringLiteral("oro")}),
         QStringLiteral("Se han seleccionado 2 empresas relacionadas con plata u oro.\r\n\r\n") + plain},
        {"\"u\" before \"ho\"", facts(2, {QStringLiteral("restaurantes"), QStringLiteral("hoteles")}),
         QStringLiteral("Se han seleccionado 2 empresas relacionadas con restaurantes u hoteles.\r\n\r\n") + plain},
        {"an \"i\" changes nothing", facts(2, {QStringLiteral("software"), QStringLiteral("informática")}),
         QStringLiteral("Se han seleccionado 2 empresas relacionadas con software o informática.\r\n\r\n") + plain},
        {"both ranges", bothRanges,
         QStringLiteral("Se han seleccionado 5 empresas relacionadas con acero, con unas ventas de entre 10 y 50 "
                        "millones de euros y una plantilla de entre 5 y 100 empleados.\r\n\r\n") + plain},
        {"one company, employees only", employees,
         QStringLiteral("Se ha seleccionado 1 empresa relacionada con acero, con una plantilla de entre 5 y 100 "
                        "empleados.\r\n\r\n") + plain},
        {"sectors excluded, provinces included", lists,
         QStringLiteral("Se han seleccionado 3 empresas relacionadas con vino.\r\n\r\n"
                        "Se han excluido las empresas de los sectores Banca, Seguros e Industria.\r\n\r\n"
                        "Solo se han incluido las empresas de las provincias de Madrid y Sevilla.\r\n\r\n") + plain},
        {"one sector included", oneSector,
         QStringLiteral("Se han seleccionado 3 empresas relacionadas con vino.\r\n\r\n"
                        "Solo se han incluido las empresas del sector Banca.\r\n\r\n") + plain},
        {"new selection beyond the dispatch's size", tooMany,
         QStringLiteral("Se han seleccionado 2500 empresas relacionadas con vino.\r\n\r\nPulsa «Finalizar» "
                        "para guardar estas empresas como empresas objetivo de tu nuevo currículo.\r\n\r\nNOTA:\r\n"
                        "La búsqueda ha encontrado demasiadas empresas. Solo se guardarán las 2000 más relevantes.")},
        {"typed marks", marks,
         QStringLiteral("Se han seleccionado 2 empresas relacionadas con %1 o %2%.\r\n\r\n") + plain},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GSearchReport::make(c.facts), c.text) << c.name;
}

class SearchWizard : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fixture.writeSample(2000));
        db = fixture.open();
        ASSERT_TRUE(db->IsDbOk());
        // With answer 6 the question on cancelling lets the wizard close; with 7 it stays open, as
        // the cancel test shows.
        TestSupport::setModalAnswer(6);
    }
    // This runs even when an assertion stopped SetUp or the test halfway, so db may be null and
    // the wizard may still be open. An open one is cancelled with answer 6, because a test may
    // have left 7 behind, which would keep it open. The answer ends at 0 so that it does not carry
    // over to the next test.
    void TearDown() override
    {
        TestSupport::setModalAnswer(0);
        if (const auto c = db ? db->searchController() : nullptr)
            if (c->hWndWizard() != 0) {
                TestSupport::setModalAnswer(6);
                c->WizardContainer()->cmdCancel_Click();
            }
        TestSupport::setModalAnswer(0);
    }
    std::shared_ptr<CSearchController> start()
    {
        db->SearchWizard();
        return db->searchController();
    }
    template <class Page> Page* page(const std::shared_ptr<CSearchController>& c, const char* key)
    {
        // Gives null when the page under this key is of another type. The raw pointer does not
        // keep the page alive; the wizard does, so it is good only while the wizard has its pages.
        return dynamic_cast<Page*>(c->WizardContainer()->Page(QString::fromLatin1(key)).get());
    }
    static void next(const std::shared_ptr<CSearchController>& c)
    {
        // A click on a disabled button does nothing, and a page can refuse to go on, so tests
        // check CurrentStep afterwards instead of taking the move for granted.
        c->WizardContainer()->button("cmdStepFwd")->click();
    }
    // Declared before db, so it is destroyed after it: the database object goes first, while the
    // fixture it was opened from still exists.
    CompanyFixture fixture;
    std::shared_ptr<CCompanyDb> db;
};

TEST_F(SearchWizard, FindsFiltersReportsAndSavesTheCompanies)
{
    const auto c = start();
    ASSERT_TRUE(c);
    ASSERT_NE(c->hWndWizard(), 0);
    auto* p1 = page<CSearchPage1>(c, "Keywords");
    ASSERT_TRUE(p1);

    // An empty box: the button searches nothing, Next stays with message 7100.
    const int refusals = boxesSaying(7100);
    p1->searchButton()->click();
    next(c);
    EXPECT_EQ(c->WizardContainer()->CurrentStep(), 1);
    EXPECT_EQ(boxesSaying(7100), refusals + 1);

    // The box carries its caption.
    const auto* caption = p1->keywordsBox()->parentWidget()->findChild<QLabel*>(QStringLiteral("lblKeywords"));
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->buddy(), p1->keywordsBox());
    EXPECT_TRUE(caption->text().startsWith(QStringLiteral("Palabras clave")));
    // Typed keywords are searched by Next itself.
    p1->keywordsBox()->setText(QStringLiteral("the software"));
    next(c);
    ASSERT_EQ(c->WizardContainer()->CurrentStep(), 2);
    // The unfiltered number of hits. The later pages are measured against it, because the exact
    // figure depends on the sample.
    const qint32 raw = c->RawCount();
    EXPECT_GT(raw, 0);
    // The word the search leaves out is not reported as searched.
    EXPECT_EQ(c->Keywords(), (QStringList{QStringLiteral("software")}));

    auto* p2 = page<CSearchPage2>(c, "SectorAndState");
    ASSERT_TRUE(p2);
    EXPECT_EQ(p2->sectorsList()->count(), 40);
    EXPECT_EQ(p2->statesList()->count(), 52);
    EXPECT_EQ(p2->countLabel()->text(), QString::number(raw));
    p2->button("cmdUnselectAllSectors")->click();
    EXPECT_EQ(p2->countLabel()->text(), QStringLiteral("0"));
    next(c);
    EXPECT_EQ(c->WizardContainer()->CurrentStep(), 2);
    EXPECT_EQ(boxesSaying(7100), refusals + 2);
    // The filter starts again from all the hits, not from the 0 that were left, so selecting
    // everything brings the full count back.
    p2->button("cmdSelectAllSectors")->click();
    EXPECT_EQ(p2->countLabel()->text(), QString::number(raw));
    // Three of forty sectors left out.
    for (int i : {0, 1, 2})
        p2->sectorsList()->item(i)->setCheckState(Qt::Unchecked);
    // Only an upper limit can be checked: the three sectors may hold none of these hits, and then
    // the count stays equal to raw.
    const qint32 afterSectors = c->StateAndSectorCount();
    EXPECT_LE(afterSectors, raw);
    next(c);
    ASSERT_EQ(c->WizardContainer()->CurrentStep(), 3);
    EXPECT_EQ(c->ExcludedSectors().size(), 3);
    EXPECT_EQ(c->IncludedSectors().size(), 37);
    EXPECT_TRUE(c->ExcludedStates().isEmpty());

    // Both ranges indifferent: the same count as the sectors and provinces left.
    auto* p3 = page<CSearchPage3>(c, "SalesAndEmployees");
    ASSERT_TRUE(p3);
    EXPECT_EQ(c->SalesAndEmployeesCount(), afterSectors);
    EXPECT_FALSE(p3->salesTo()->isEnabled());
    // Index 1 is the employees' box and 0 the sales one. Both start ticked, which keeps their
    // fields disabled; this click turns the employees range on. Only the upper bound is typed, and
    // the report later shows 0 as the lower one.
    p3->dontCare(1)->click();
    EXPECT_TRUE(p3->employeesTo()->isEnabled());
    p3->employeesTo()->setText(QStringLiteral("100"));
    p3->searchButton()->click();
    const qint32 small = c->SalesAndEmployeesCount();
    EXPECT_LE(small, afterSectors);
    // With no company left there is nothing to save or compare. The wizard is still open at this
    // point and TearDown closes it.
    if (small == 0)
        GTEST_SKIP() << "no small company among the hits of this sample";
    next(c);
    ASSERT_EQ(c->WizardContainer()->CurrentStep(), 4);
    EXPECT_TRUE(c->EmployeesQuery());
    EXPECT_FALSE(c->SalesQuery());

    auto* p4 = page<CSearchPage4>(c, "Report");
    ASSERT_TRUE(p4);
    const QString text = p4->report()->toPlainText();
    // The verb follows the number: "Se ha seleccionado 1", but "Se han seleccionado 12".
    EXPECT_TRUE(text.startsWith(QStringLiteral("Se ha") + (small == 1 ? QString() : QStringLiteral("n"))
                                + QStringLiteral(" seleccionado ") + QString::number(small)))
        << text.toStdString();
    // The expected piece begins after "relacionada" or "relacionadas", so it fits one company as
    // well as several.
    EXPECT_TRUE(text.contains(QStringLiteral(" con software, con una plantilla de entre 0 y 100 empleados.")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Se han excluido las empresas de los sectores ") +
                              GSearchReport::andList(c->ExcludedSectors().mid(0, 3)) + QStringLiteral(".")))
        << text.toStdString();

    std::shared_ptr<CHits> saved;
    // Starts as true so that the check below fails if the event never comes. The handler writes to
    // these locals by reference, so the event has to arrive before the test returns.
    bool cancelled = true;
    c->FinishedSearch.connect([&](const std::shared_ptr<CHits>& hits, bool fCancel, bool) {
        saved = hits;
        cancelled = fCancel;
    });
    // On the last page this same button finishes the search: the event comes with hits and without
    // the cancel flag. On the first page, in the cancel test, it asks and then drops the search.
    c->WizardContainer()->cmdCancel_Click();
    EXPECT_FALSE(cancelled);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Count(), small);
    EXPECT_EQ(c->hWndWizard(), 0);
    EXPECT_TRUE(db->HasSearches());
    EXPECT_EQ(db->HitCount(), small);
    db->MoveToFirstHit();
    // Hits are stored worst first, so the best one is at position Count, while MoveToFirstHit
    // begins with the best.
    EXPECT_EQ(db->CurrentHitMfn(), saved->Item(saved->Count())->Mfn()) << "the best hit first";
}

TEST_F(SearchWizard, AnEmptiedSearchCountsNothing)
{
    const auto c = start();
    ASSERT_TRUE(c);
    auto* p1 = page<CSearchPage1>(c, "Keywords");
    ASSERT_TRUE(p1);
    p1->keywordsBox()->setText(QStringLiteral("software"));
    p1->searchButton()->click();
    ASSERT_GT(c->RawCount(), 0);
    EXPECT_EQ(p1->countLabel()->text(), QString::number(c->RawCount()));
    // Searching with an empty box, or one of blanks alone, has to drop the hits of the previous
    // words; both the label and the controller's own count must show 0.
    for (const char* emptied : {"", "   "}) {
        p1->keywordsBox()->setText(QString::fromLatin1(emptied));
        p1->searchButton()->click();
        EXPECT_EQ(p1->countLabel()->text(), QStringLiteral("0")) << '"' << emptied << '"';
        EXPECT_EQ(c->RawCount(), 0) << '"' << emptied << '"';
    }
}

TEST_F(SearchWizard, CancelAsksFirstAndAnOpenWizardIsNotMadeTwice)
{
    const auto c = start();
    ASSERT_TRUE(c);
    // While the wizard is open a second call keeps the existing controller, so what was already
    // entered is not lost.
    db->SearchWizard();
    EXPECT_EQ(db->searchController(), c);

    int events = 0;
    bool cancelled = false;
    c->FinishedSearch.connect([&](const std::shared_ptr<CHits>& hits, bool fCancel, bool) {
        ++events;
        // A cancelled search hands over no hits at all, so the flag alone is not enough here: the
        // pointer has to be null too.
        cancelled = fCancel && !hits;
    });
    // Emptied so that the size checked below counts this one question and nothing asked earlier.
    TestSupport::modalRequests().clear();
    TestSupport::setModalAnswer(7);
    c->WizardContainer()->cmdCancel_Click();
    ASSERT_EQ(TestSupport::modalRequests().size(), 1u);
    EXPECT_EQ(TestSupport::modalRequests()[0].defaultAnswer, 7); // Enter keeps the search
    // Answer 7 leaves all as it was: no event is raised and the window stays. Only the second try,
    // answered with 6, raises the one event.
    EXPECT_EQ(events, 0);
    EXPECT_NE(c->hWndWizard(), 0);
    TestSupport::setModalAnswer(6);
    c->WizardContainer()->cmdCancel_Click();
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(c->hWndWizard(), 0);
    EXPECT_FALSE(db->HasSearches());
}

// Each page's title is in the wizard's heading, as in the other wizards, and
// the page is taken with the keyboard alone: Tab goes as it reads, every stop
// shows the focus and does something with what is typed there.
TEST_F(SearchWizard, EveryPageHasItsTitleInTheHeadingAndTabsAsItReads)
{
    const auto c = start();
    ASSERT_TRUE(c);
    const auto wizard = c->WizardContainer();
    QWidget* window = wizard->form();
    FocusWalk::activate(window);
    // Without a keyword the first page would refuse to go on and the loop would never reach the
    // others. Next runs the search itself, so the button is not needed.
    page<CSearchPage1>(c, "Keywords")->keywordsBox()->setText(QStringLiteral("software"));
    const struct {
        const char* key;
        const char* heading;
    } pages[] = {
        {"Keywords", "Paso 1 de 4: ¿Qué empresas buscas?"},
        {"SectorAndState", "Paso 2 de 4: Sectores y provincias"},
        {"SalesAndEmployees", "Paso 3 de 4: ¿De qué tamaño?"},
        {"Report", "Paso 4 de 4: Resumen de la búsqueda"},
    };
    for (const auto& p : pages) {
        ASSERT_EQ(wizard->Page(wizard->CurrentStep()), wizard->Page(QString::fromLatin1(p.key))) << p.key;
        EXPECT_EQ(wizard->titleText(), QString::fromUtf8(p.heading));
        QWidget* form = wizard->Page(QString::fromLatin1(p.key))->Form();
        // The chain covers the whole window, turned so that it begins in this page, and stops
        // keeps only the page's own fields. Reading order is checked on the full chain, wizard
        // buttons included, while focus marks and lost keys are checked on the page's fields
        // alone.
        const auto chain = FocusWalk::startingIn(FocusWalk::tabChain(window), form);
        const auto stops = FocusWalk::inside(chain, form);
        // The report shown whole is only read: its page starts on "Finalizar".
        EXPECT_EQ(stops.empty(), std::string(p.key) == "Report") << p.key;
        // The faults are joined and compared with an empty string, so a failure prints what is
        // wrong and not just how many there are.
        EXPECT_EQ(FocusWalk::readingOrderFaults(chain).join('\n'), QString())
            << p.key << ", the chain:\n" << FocusWalk::describe(chain).toStdString();
        EXPECT_EQ(FocusWalk::hiddenFocusFaults(window, stops).join('\n'), QString()) << p.key;
        EXPECT_EQ(FocusWalk::lostKeyFaults(window, stops).join('\n'), QString()) << p.key;
        next(c);
    }
}

// Run with BM_SCREENSHOT_DIR set (under xvfb-run) to save a picture of every
// page of the search wizard over the sample database.
TEST_F(SearchWizard, ScreenshotsOfEveryPage)
{
    const QString folder = qEnvironmentVariable("BM_SCREENSHOT_DIR");
    // Leaves before start, so an ordinary run opens no wizard here.
    if (folder.isEmpty())
        GTEST_SKIP() << "BM_SCREENSHOT_DIR not set";
    QDir().mkpath(folder);
    const auto c = start();
    ASSERT_TRUE(c);
    QWidget* form = c->WizardContainer()->form();
    auto save = [&](const char* name) {
        // Pending layout and paint events are handled first; otherwise the picture could show the
        // page before its last change.
        TestSupport::settleEvents();
        form->grab().save(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
    };
    auto* p1 = page<CSearchPage1>(c, "Keywords");
    p1->keywordsBox()->setText(QStringLiteral("software de gestión para logística"));
    // Searching before the picture puts the number of hits on it, and not only the typed words.
    p1->searchButton()->click();
    save("search-1-keywords");
    next(c);
    auto* p2 = page<CSearchPage2>(c, "SectorAndState");
    // Keeps the first five provinces ticked and clears the rest, so the page and the final report
    // both show a real selection.
    for (int i = 5; i < p2->statesList()->count(); ++i)
        p2->statesList()->item(i)->setCheckState(Qt::Unchecked);
    save("search-2-sectors-states");
    next(c);
    auto* p3 = page<CSearchPage3>(c, "SalesAndEmployees");
    // Turns the sales range on, since its two fields take no input while the box is ticked.
    p3->dontCare(0)->click();
    p3->salesFrom()->setText(QStringLiteral("1"));
    p3->salesTo()->setText(QStringLiteral("500"));
    p3->searchButton()->click();
    save("search-3-sizes");
    next(c);
    save("search-4-report");
}
