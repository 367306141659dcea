// A finished company search makes a target-companies dispatch: the hits the
// search wizard keeps become the new dispatch's company list, best first, and
// the dispatch is written and opens again as a database dispatch.
#include "CompanyFixture.h"
#include "TestSupport.h"
#include "model/careerdata/CPersonalInfo.h"
#include "model/careerdata/CPersonalInfoComposite.h"
#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/CareerLogLayout.h"
#include "companies/CSearchController.h"
#include "companies/CSearchPage1.h"
#include "core/CStringList.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CNewDispatchController.h"
#include "dispatch/CNewDispatchPage1.h"
#include "dispatch/CNewDispatchPage2.h"
#include "dispatch/CNewDispatchPage3.h"
#include "dispatch/CNewDispatchPage4.h"
#include "dispatch/IAddressList.h"
#include "model/documents/CTheme.h"
#include "generation/CVThemesPicker.h"
#include "services/CCompany.h"
#include "services/CHits.h"
#include "services/GApp.h"
#include "services/ICompanies.h"
#include "wizard/CWizard.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <gtest/gtest.h>
#include "TestPaths.h"

namespace {

// The long career of the document tests, on the active career log's stored shelf.
void fillCareerLog(CPersonalInfo& careerLog)
{
    QFile file(QStringLiteral(BM_SOURCE_DIR "/tests/generation/data/fixtures/long_career.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QMap<int, QStringList> fields;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const int tab = int(line.indexOf(QLatin1Char('\t')));
        fields[line.left(tab).toInt()] << line.mid(tab + 1).replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
    }
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        CStringList occurrences;
        for (const QString& text : it.value())
            occurrences.AddTail(text);
        careerLog.DB()->setFields(occurrences, it.key(), true, CareerLogShelf::Stored);
    }
}

class TargetCompaniesDispatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::installModalRecorder();
        TestSupport::modalRequests().clear();
        TestSupport::setModalAnswer(6);
        QDir(GApp::DispatchPath()).removeRecursively();
        QDir().mkpath(GApp::DispatchPath());
        GNewDispatchWizard::setMainWindow([]() -> QWidget* { return nullptr; }, [](qint32) {});
        ASSERT_TRUE(fixture.writeSample(2000));
        db = fixture.open();
        ASSERT_TRUE(db->IsDbOk());
        careerLog = std::make_shared<CPersonalInfoComposite>();
        careerLog->Create(0);
        fillCareerLog(*careerLog->getActive());
    }
    void TearDown() override
    {
        for (const std::shared_ptr<CWizard>& w : {search ? search->WizardContainer() : nullptr,
                                                  wizard ? wizard->WizardContainer() : nullptr})
            if (w && w->isLoaded())
                w->unload();
        wizard.reset();
        search.reset();
        QApplication::processEvents();
        GNewDispatchWizard::setMainWindow({}, {});
        TestSupport::setModalAnswer(0);
        QDir(GApp::DispatchPath()).removeRecursively();
    }
    static void next(CWizard& w) { w.button("cmdStepFwd")->click(); }
    template <class Page> Page* page() const
    {
        return dynamic_cast<Page*>(wizard->WizardContainer()->Page(wizard->WizardContainer()->CurrentStep()).get());
    }

    CompanyFixture fixture;
    std::shared_ptr<CCompanyDb> db;
    std::shared_ptr<CPersonalInfoComposite> careerLog;
    std::shared_ptr<CSearchController> search;
    std::shared_ptr<CNewDispatchController> wizard;
};

} // namespace

TEST_F(TargetCompaniesDispatch, AFinishedSearchMakesADispatchOfItsCompanies)
{
    CDispatch dispatch;
    dispatch.Create(fixture.app(), careerLog, db, nullptr);
    QObject::connect(&dispatch, &CDispatch::beforeRunningWizard, &dispatch, [&](QObject* c) {
        if (auto* run = dynamic_cast<CNewDispatchController*>(c))
            wizard = run->shared_from_this();
    });
    dispatch.newDispatch(QString(), dtDatabase);
    search = dispatch.searchController();
    ASSERT_TRUE(search);
    EXPECT_TRUE(search->NewSelection());
    ASSERT_NE(search->hWndWizard(), 0) << "the search wizard runs";

    // Keywords, then every sector and province and any size: the report, then Finish.
    CWizard& searching = *search->WizardContainer();
    auto* keywords = dynamic_cast<CSearchPage1*>(searching.Page(QStringLiteral("Keywords")).get());
    ASSERT_TRUE(keywords);
    keywords->keywordsBox()->setText(QStringLiteral("software"));
    for (int step = 1; step < 4; ++step)
        next(searching);
    ASSERT_EQ(searching.CurrentStep(), 4);
    const qint32 kept = search->SalesAndEmployeesCount();
    ASSERT_GT(kept, 1) << "the sample has software companies";
    std::shared_ptr<CHits> hits;
    search->FinishedSearch.connect([&](const std::shared_ptr<CHits>& h, bool fCancel, bool fNewSelection) {
        EXPECT_FALSE(fCancel);
        EXPECT_TRUE(fNewSelection);
        hits = h;
    });
    searching.cmdCancel_Click();
    ASSERT_TRUE(hits);
    ASSERT_EQ(hits->Count(), kept);
    EXPECT_EQ(search->hWndWizard(), 0);
    EXPECT_FALSE(wizard) << "the dispatch wizard waits until the search wizard has closed";
    QApplication::processEvents();
    ASSERT_TRUE(wizard) << "the dispatch wizard follows the search";
    EXPECT_EQ(wizard->DispatchType(), dtDatabase);
    EXPECT_EQ(wizard->NumOfCompanies(), kept);

    // Data, theme, labels and name.
    ASSERT_TRUE(page<CNewDispatchPage1>());
    CWizard& making = *wizard->WizardContainer();
    next(making);
    auto* themes = page<CNewDispatchPage2>();
    ASSERT_TRUE(themes && themes->picker());
    themes->gallery()->clickItem(themes->picker()->Themes().front()->Hash());
    next(making);
    ASSERT_TRUE(page<CNewDispatchPage3>());
    next(making);
    auto* naming = page<CNewDispatchPage4>();
    ASSERT_TRUE(naming);
    naming->nameBox()->setText(QStringLiteral("Empresas de software"));
    making.button("cmdCancel")->click();

    // The dispatch: a database dispatch of the hits, best first, without a recipient of its own.
    EXPECT_TRUE(dispatch.HasValidDispatch());
    EXPECT_TRUE(dispatch.IsDirty());
    EXPECT_EQ(dispatch.Name(), QStringLiteral("Empresas de software"));
    EXPECT_EQ(dispatch.DispatchType(), dtDatabase);
    EXPECT_TRUE(dispatch.CompanyName().isEmpty() && dispatch.ContactName().isEmpty()
                && dispatch.JobTitle().isEmpty() && dispatch.Address().isEmpty());
    ASSERT_EQ(dispatch.NumOfCompanies(), kept);
    const auto companies = dispatch.Companies();
    QList<qint32> expectedMfns, mfns;
    QStringList names;
    for (qint32 i = 1; i <= kept; ++i) {
        expectedMfns << hits->Item(kept + 1 - i)->Mfn();
        mfns << companies->Item(i)->Mfn();
        names << companies->Item(i)->Name();
    }
    EXPECT_EQ(mfns, expectedMfns);
    EXPECT_EQ(dispatch.CurrentMfn(), expectedMfns.front()) << "the best company is the current one";
    EXPECT_EQ(dispatch.CurrentName(), db->MapMfnToName(expectedMfns.front()));
    const auto addresses = dispatch.AddressList();
    ASSERT_TRUE(addresses);
    ASSERT_TRUE(addresses->More());
    EXPECT_EQ(addresses->CompanyName(), names.front());

    // Written, and opened again as a database dispatch with its companies.
    const QString folder = GApp::DispatchPath() + QStringLiteral("Empresas de software/");
    for (const char* file : {"Empresas de software.ini", "Empresas de software_cv.rtf",
                             "Empresas de software_cover.rtf"})
        EXPECT_TRUE(QFileInfo::exists(folder + QString::fromUtf8(file))) << file;
    CDispatch again;
    again.Create(fixture.app(), careerLog, db, nullptr);
    ASSERT_TRUE(again.OpenDispatch(QStringLiteral("Empresas de software")));
    EXPECT_EQ(again.DispatchType(), dtDatabase);
    ASSERT_EQ(again.NumOfCompanies(), kept);
    EXPECT_EQ(again.CurrentMfn(), expectedMfns.front());
    EXPECT_EQ(again.Companies()->Item(kept)->Mfn(), expectedMfns.back());
    again.CloseDispatch();
    dispatch.CloseDispatch();
}

TEST_F(TargetCompaniesDispatch, TheSearchWizardIsAWindowOfTheMainWindow)
{
    QWidget main;
    GNewDispatchWizard::setMainWindow([&main]() -> QWidget* { return &main; }, [](qint32) {});
    CDispatch dispatch;
    dispatch.Create(fixture.app(), careerLog, db, nullptr);
    dispatch.newDispatch(QString(), dtDatabase);
    search = dispatch.searchController();
    ASSERT_TRUE(search && search->WizardContainer());
    QWidget* form = search->WizardContainer()->form();
    EXPECT_EQ(form->parentWidget(), &main) << "kept in front of its owner";
    EXPECT_TRUE(form->isWindow());
    EXPECT_TRUE(form->isVisible());
    search->WizardContainer()->unload();
    search.reset();
    GNewDispatchWizard::setMainWindow([]() -> QWidget* { return nullptr; }, [](qint32) {});
}
