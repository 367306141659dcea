#include "CompanyFixture.h"
#include "model/careerdata/CIsisTempSpace.h"
#include "companies/CCompanyDb.h"
#include "companies/CSearchController.h"
#include "companies/CSearchPage1.h"
#include "companies/CSearchPage2.h"
#include "companies/CSearchPage3.h"
#include "companies/CSearchPage4.h"
#include "core/GString.h"
#include "platform/isis/IsisFormat.h"
#include "services/CCompany.h"
#include "services/CHits.h"
#include "wizard/CWizard.h"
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

// Print format 603 over a record of (tag, text) pairs.
QString report(int app, const std::vector<std::pair<int, QString>>& fields)
{
    CIsisTempSpace temp;
    temp.Create(app, 1, 32767, false);
    IsisRecDummy(temp.Handle(), 0);
    for (const auto& [tag, text] : fields)
        IsisRecFieldAppend(temp.Handle(), 0, tag, text);
    EXPECT_EQ(IsisSpaPftCisis(temp.Handle(), GString::rcFile(603, QStringLiteral("PFT"))), 0)
        << IsisSpaFormatError(temp.Handle()).toStdString();
    QString out;
    const int n = IsisRecFormatCisis(temp.Handle(), 0, out, 8192);
    return n > 0 ? out.left(n) : QString();
}

int boxesSaying(int stringId)
{
    int n = 0;
    for (const auto& r : TestSupport::modalRequests())
        n += r.text == GString::rcString(stringId) ? 1 : 0;
    return n;
}

} // namespace

TEST(SearchReport, SaysWhatTheSearchWillSave)
{
    const int app = IsisAppNew();
    const QString plain = QStringLiteral("Click on \"Finish\" to save these companies as the result of your search.");
    const struct {
        const char* name;
        std::vector<std::pair<int, QString>> fields;
        QString text;
    } cases[] = {
        {"nothing selected", {{10, "0"}, {7, "acero"}}, QStringLiteral("No companies were selected.")},
        {"keywords only",
         {{10, "12"}, {11, "2000"}, {7, "software"}, {7, "marketing"}, {7, "Madrid"}},
         QStringLiteral("12 companies selected, related to software, marketing and Madrid.\r\n\r\n") + plain},
        {"both ranges",
         {{10, "5"}, {11, "2000"}, {1, "10"}, {2, "50"}, {3, "5"}, {4, "100"}, {7, "acero"}},
         QStringLiteral("5 companies selected, related to acero, with sales figures between 10 million dolars and 50 "
                        "million dolars; as well as a number of employees between 5 and 100.\r\n\r\n") + plain},
        {"employees only",
         {{10, "5"}, {11, "2000"}, {3, "5"}, {4, "100"}, {7, "acero"}},
         QStringLiteral("5 companies selected, related to acero, with a number of employees between 5 and 100.\r\n\r\n") +
             plain},
        {"sectors excluded, states included",
         {{10, "3"}, {11, "2000"}, {7, "vino"}, {82, "t"}, {80, "Banca"}, {80, "Seguros"}, {80, "Pesca"},
          {91, "t"}, {92, "t"}, {90, "Madrid"}, {90, "Sevilla"}},
         QStringLiteral("3 companies selected, related to vino.\r\n\r\n"
                        "All companies whose sector was among: Banca, Seguros or Pesca were excluded.\r\n\r\n"
                        "Only companies located in Madrid or Sevilla were included.\r\n\r\n") + plain},
        {"one sector included",
         {{10, "3"}, {11, "2000"}, {7, "vino"}, {81, "t"}, {82, "t"}, {80, "Banca"}},
         QStringLiteral("3 companies selected, related to vino.\r\n\r\n"
                        "Only companies whose sector was among: Banca were included.\r\n\r\n") + plain},
        {"new selection beyond the package's size",
         {{5, "foo"}, {10, "2500"}, {11, "2000"}, {7, "vino"}},
         QStringLiteral("2500 companies selected, related to vino.\r\n\r\nClick on \"Finish\" to save these companies "
                        "for your new Presentation Package.\r\n\r\nNOTE:\r\nYour search has returned too many "
                        "companies. Only the 2000 most relevant ones will be saved.")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(report(app, c.fields), c.text) << c.name;
    IsisAppDelete(app);
}

class SearchWizard : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fixture.writeSample(2000));
        db = fixture.open();
        ASSERT_TRUE(db->IsDbOk());
        TestSupport::setModalAnswer(6);
    }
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
        return dynamic_cast<Page*>(c->WizardContainer()->Page(QString::fromLatin1(key)).get());
    }
    static void next(const std::shared_ptr<CSearchController>& c)
    {
        c->WizardContainer()->button("cmdStepFwd")->click();
    }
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

    // Typed keywords are searched by Next itself.
    p1->keywordsBox()->setText(QStringLiteral("the software"));
    next(c);
    ASSERT_EQ(c->WizardContainer()->CurrentStep(), 2);
    const qint32 raw = c->RawCount();
    EXPECT_GT(raw, 0);
    EXPECT_EQ(c->Keywords(), (QStringList{QStringLiteral("the"), QStringLiteral("software")}));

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
    p2->button("cmdSelectAllSectors")->click();
    EXPECT_EQ(p2->countLabel()->text(), QString::number(raw));
    // Three of forty sectors left out.
    for (int i : {0, 1, 2})
        p2->sectorsList()->item(i)->setCheckState(Qt::Unchecked);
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
    p3->dontCare(1)->click();
    EXPECT_TRUE(p3->employeesTo()->isEnabled());
    p3->employeesTo()->setText(QStringLiteral("100"));
    p3->searchButton()->click();
    const qint32 small = c->SalesAndEmployeesCount();
    EXPECT_LE(small, afterSectors);
    if (small == 0)
        GTEST_SKIP() << "no small company among the hits of this sample";
    next(c);
    ASSERT_EQ(c->WizardContainer()->CurrentStep(), 4);
    EXPECT_TRUE(c->EmployeesQuery());
    EXPECT_FALSE(c->SalesQuery());

    auto* p4 = page<CSearchPage4>(c, "Report");
    ASSERT_TRUE(p4);
    const QString text = p4->report()->toPlainText();
    EXPECT_TRUE(text.startsWith(QString::number(small) + QStringLiteral(" companies selected, related to the and software, "
                                                                          "with a number of employees between 0 and 100.")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("All companies whose sector was among: ") +
                              c->ExcludedSectors().at(0) + QStringLiteral(", ") + c->ExcludedSectors().at(1) +
                              QStringLiteral(" or ") + c->ExcludedSectors().at(2) + QStringLiteral(" were excluded.")))
        << text.toStdString();

    std::shared_ptr<CHits> saved;
    bool cancelled = true;
    c->FinishedSearch.connect([&](const std::shared_ptr<CHits>& hits, bool fCancel, bool) {
        saved = hits;
        cancelled = fCancel;
    });
    c->WizardContainer()->cmdCancel_Click();
    EXPECT_FALSE(cancelled);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Count(), small);
    EXPECT_EQ(c->hWndWizard(), 0);
    EXPECT_TRUE(db->HasSearches());
    EXPECT_EQ(db->HitCount(), small);
    db->MoveToFirstHit();
    EXPECT_EQ(db->CurrentHitMfn(), saved->Item(saved->Count())->Mfn()) << "the best hit first";
}

TEST_F(SearchWizard, CancelAsksFirstAndAnOpenWizardIsNotMadeTwice)
{
    const auto c = start();
    ASSERT_TRUE(c);
    db->SearchWizard();
    EXPECT_EQ(db->searchController(), c);

    int events = 0;
    bool cancelled = false;
    c->FinishedSearch.connect([&](const std::shared_ptr<CHits>& hits, bool fCancel, bool) {
        ++events;
        cancelled = fCancel && !hits;
    });
    TestSupport::setModalAnswer(7);
    c->WizardContainer()->cmdCancel_Click();
    EXPECT_EQ(events, 0);
    EXPECT_NE(c->hWndWizard(), 0);
    TestSupport::setModalAnswer(6);
    c->WizardContainer()->cmdCancel_Click();
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(c->hWndWizard(), 0);
    EXPECT_FALSE(db->HasSearches());
}

// Run with BM_SCREENSHOT_DIR set (under xvfb-run) to save a picture of every
// page of the search wizard over the sample database.
TEST_F(SearchWizard, ScreenshotsOfEveryPage)
{
    const QString folder = qEnvironmentVariable("BM_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "BM_SCREENSHOT_DIR not set";
    QDir().mkpath(folder);
    const auto c = start();
    ASSERT_TRUE(c);
    QWidget* form = c->WizardContainer()->form();
    auto save = [&](const char* name) {
        TestSupport::settleEvents();
        form->grab().save(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
    };
    auto* p1 = page<CSearchPage1>(c, "Keywords");
    p1->keywordsBox()->setText(QStringLiteral("software de gestión para logística"));
    p1->searchButton()->click();
    save("search-1-keywords");
    next(c);
    auto* p2 = page<CSearchPage2>(c, "SectorAndState");
    for (int i = 5; i < p2->statesList()->count(); ++i)
        p2->statesList()->item(i)->setCheckState(Qt::Unchecked);
    save("search-2-sectors-states");
    next(c);
    auto* p3 = page<CSearchPage3>(c, "SalesAndEmployees");
    p3->dontCare(0)->click();
    p3->salesFrom()->setText(QStringLiteral("1"));
    p3->salesTo()->setText(QStringLiteral("500"));
    p3->searchButton()->click();
    save("search-3-sizes");
    next(c);
    save("search-4-report");
}
