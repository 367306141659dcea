#include "ReportRecorder.h"
#include "SpanishMainWindow.h"
#include "TestSupport.h"

#include "model/careerdata/CPersonalInfo.h"
#include "model/careerdata/CPersonalInfoComposite.h"
#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/CareerLogLayout.h"
#include "core/CStringList.h"
#include "core/GString.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CDispatchesModel.h"
#include "generation/CFastResumeMaker.h"
#include "model/documents/CTheme.h"
#include "widgets/html/HtmlView.h"
#include "services/GApp.h"
#include "shell/CFastResumeAction.h"
#include "shell/CPanels.h"
#include "shell/CPanelsPresenter.h"
#include "shell/GActions.h"
#include "shell/UStartHerePanel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The main window over a small career log, with the name dialog answered by
// the test: each question takes the next answer (an empty one cancels).
struct OneStepWindow : SpanishMainWindow {
    QStringList answers;
    int questions = 0;

    OneStepWindow()
    {
        CVelmIsisDB& db = *model->careerLog()->getActive()->DB();
        const std::pair<int, const char*> fields[] = {
            {10, "^nMarta^aRuiz Peña"},
            {52, "^aAdministración^b2015^fPresente^cTransportes del Sur (TDS)^jAdministrativa^e"
                 "Facturación = cobros y pagos"},
        };
        for (const auto& [tag, text] : fields)
            db.setField(QString::fromUtf8(text), tag, CareerLogShelf::Stored);
        CFastResumeMaker::setNameAsker([this](QString& name, int) {
            ++questions;
            const QString answer = answers.isEmpty() ? QString() : answers.takeFirst();
            if (answer.isEmpty())
                return 2;
            name = answer;
            return 1;
        });
        TestSupport::installModalRecorder();
        TestSupport::modalRequests().clear();
    }
    ~OneStepWindow() { CFastResumeMaker::setNameAsker({}); }

    HtmlView* startPage() const
    {
        return dynamic_cast<UStartHerePanel*>(presenter->PanelsPresenter()->Panels()->Panel(6).get())->browser();
    }
    CDispatch& active() const { return *model->Dispatches()->Active(); }
    QStringList dispatchFolders() const
    {
        return QDir(GApp::DispatchPath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }
};

QString readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

} // namespace

TEST(OneStepResume, EachStyleTakesItsThemeVariantAndStyleSheet)
{
    SpanishMainWindow w;
    struct Row {
        int style;
        const char* resumeFile;
        int sheet;
    };
    const Row rows[] = {
        {0, "Anagrama condensado con fechas destacadas_skill_headings_cv.pft", 518},
        {2, "Centrado expandido con perfil encajonado_normal_cv.pft", 541},
    };
    for (const Row& row : rows) {
        const auto action = std::dynamic_pointer_cast<CFastResumeAction>(GActions::makeFastResumeMaker(row.style));
        EXPECT_NE(action, nullptr) << row.style;
        if (!action)
            continue;
        EXPECT_EQ(action->Style(), row.style);
        EXPECT_NE(action->Maker()->theme(row.style), nullptr) << row.style;
        if (action->Maker()->theme(row.style))
            EXPECT_EQ(action->Maker()->theme(row.style)->ResumeFilename(), QString::fromUtf8(row.resumeFile));
        EXPECT_EQ(action->Maker()->StyleSheet(), GString::rcFile(row.sheet, QStringLiteral("RTFSS")).trimmed())
            << row.style;
        EXPECT_FALSE(action->Maker()->hasName()) << row.style;
    }
}

TEST(OneStepResume, TheStartPageLinkMakesANamedOneStepDispatchAndShowsTheEditor)
{
    OneStepWindow w;
    w.answers = {QStringLiteral("Administración 2026")};
    emit w.startPage()->HyperlinkClick(QStringLiteral("code:chrono"));

    EXPECT_EQ(w.questions, 1);
    EXPECT_EQ(w.active().DispatchType(), dtTolvanter);
    EXPECT_EQ(w.active().Name(), QStringLiteral("Administración 2026"));
    EXPECT_EQ(w.presenter->State(), 24);
    const QString folder = GApp::DispatchPath() + QStringLiteral("Administración 2026/");
    const QString resume = readFile(folder + QStringLiteral("Administración 2026_cv.rtf"));
    EXPECT_TRUE(resume.startsWith(QStringLiteral("{\\rtf")));
    EXPECT_TRUE(resume.contains(QStringLiteral("Transportes del Sur (TDS)")));
    EXPECT_TRUE(resume.contains(QStringLiteral("Facturaci\\'f3n = cobros")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("Administración 2026_cover.rtf")));

    // The next click asks for a name again.
    w.answers = {QStringLiteral("Segundo")};
    emit w.startPage()->HyperlinkClick(QStringLiteral("code:functional"));
    EXPECT_EQ(w.questions, 2);
    EXPECT_EQ(w.active().Name(), QStringLiteral("Segundo"));
    EXPECT_EQ(w.dispatchFolders().size(), 2);
}

TEST(OneStepResume, CancellingTheNameCreatesNothingAndAsksAgainNextTime)
{
    OneStepWindow w;
    const qint32 state = w.presenter->State();
    emit w.startPage()->HyperlinkClick(QStringLiteral("code:chrono"));
    EXPECT_EQ(w.questions, 1);
    EXPECT_TRUE(w.dispatchFolders().isEmpty());
    EXPECT_EQ(w.active().DispatchType(), dtNone);
    EXPECT_EQ(w.presenter->State(), state);

    emit w.startPage()->HyperlinkClick(QStringLiteral("code:chrono"));
    EXPECT_EQ(w.questions, 2);
}

// A résumé that cannot be made leaves the open dispatch open, creates no folder
// and tells the user.
TEST(OneStepResume, AFailedResumeCreatesNothingAndTellsTheUser)
{
    OneStepWindow w;
    w.answers = {QStringLiteral("Primero"), QStringLiteral("Roto")};
    emit w.startPage()->HyperlinkClick(QStringLiteral("code:chrono"));
    ASSERT_EQ(w.active().Name(), QStringLiteral("Primero"));
    TestSupport::modalRequests().clear();

    auto maker = std::make_shared<CFastResumeMaker>();
    // A theme group without the style's variant: nothing can be made.
    maker->Create(w.model->careerLog()->getActive().get(), QStringLiteral("Sin variantes"),
                  QStringLiteral("hoja"), QString());
    CFastResumeAction action;
    action.Create(maker, 2);
    TestSupport::ReportRecorder reports;
    action.exe();

    EXPECT_EQ(w.active().Name(), QStringLiteral("Primero"));
    EXPECT_EQ(w.dispatchFolders(), QStringList{QStringLiteral("Primero")});
    ASSERT_FALSE(TestSupport::modalRequests().empty());
    bool told = false;
    for (const auto& request : TestSupport::modalRequests())
        told = told || request.text.contains(GString::rcString(46240));
    EXPECT_TRUE(told);
    EXPECT_FALSE(maker->hasName());
}

// Run with BM_SCREENSHOT_DIR set (under xvfb-run): the main window after a
// one-step résumé, on the editor with the new résumé.
TEST(OneStepResume, Screenshot)
{
    const QString dir = qEnvironmentVariable("BM_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP();
    OneStepWindow w;
    w.view->resize(1100, 720);
    w.view->show();
    w.answers = {QStringLiteral("Administración 2026")};
    emit w.startPage()->HyperlinkClick(QStringLiteral("code:functional"));
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    EXPECT_TRUE(w.view->grab().save(QDir(dir).filePath(QStringLiteral("issue-32-one-step.png"))));
}
