#include "DemoWizard.h"
#include "FocusWalk.h"
#include "TestSupport.h"

#include "controls/CWindowTree.h"
#include "controls/IWindowRoot.h"
#include "wizard/CSimpleHelp.h"
#include "wizard/CWizard.h"
#include "wizard/CWizardPageNull.h"
#include "model/careerdata/IWizardController.h"
#include "wizard/IWizardPage.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using Log = std::vector<std::string>;

class FakePage : public IWizardPage {
public:
    FakePage(Log& log, std::string name, QString title = {}, QSize size = {400, 250})
        : m_log(log), m_name(std::move(name)), m_title(std::move(title)), m_size(size)
    {
    }
    ~FakePage() override
    {
        if (m_form && !m_form->parent())
            delete m_form.data();
    }
    void beforePageShow(CWizard*, int from) override { m_log.push_back(m_name + ".beforePageShow(" + std::to_string(from) + ")"); }
    void afterPageShow(CWizard*) override { m_log.push_back(m_name + ".afterPageShow"); }
    bool beforePageHide(CWizard*, int to) override
    {
        m_log.push_back(m_name + ".beforePageHide(" + std::to_string(to) + ")");
        return allowHide;
    }
    void Create(const std::shared_ptr<IWizardController>& c) override
    {
        created = c != nullptr;
        m_log.push_back(m_name + ".Create");
    }
    void updateController() override { m_log.push_back(m_name + ".updateController"); }
    QString Title() const override { return m_title; }
    QWidget* Form() override
    {
        if (!m_form) {
            m_form = new QWidget;
            m_form->resize(m_size);
            ++loads;
        }
        return m_form;
    }

    bool allowHide = true;
    bool created = false;
    int loads = 0;
    QPointer<QWidget> m_form;

private:
    Log& m_log;
    std::string m_name;
    QString m_title;
    QSize m_size;
};

class FakeController : public IWizardController, public std::enable_shared_from_this<FakeController> {
public:
    explicit FakeController(Log& log) : m_log(log) {}
    void beforeUILoad() override { m_log.push_back("beforeUILoad"); }
    void afterUILoad() override { m_log.push_back("afterUILoad"); }
    bool beforeStep(int direction) override
    {
        m_log.push_back("beforeStep(" + std::to_string(direction) + ")");
        if (!redirectTo.isNull())
            wizard->setNextStep(redirectTo);
        return allowStep;
    }
    void afterStep() override { m_log.push_back("afterStep"); }
    bool OnCancel() override
    {
        m_log.push_back("OnCancel");
        return allowCancel;
    }
    void onTerminate() override { m_log.push_back("onTerminate"); }
    void startWizard() override { wizard->Start(); }

    std::shared_ptr<CWizard> wizard;
    bool allowStep = true;
    bool allowCancel = true;
    QVariant redirectTo;

private:
    Log& m_log;
};

// A wizard of n pages keyed "p1".."pn".
struct Fixture {
    explicit Fixture(int n, QSize pageSize = {400, 250})
    {
        controller = std::make_shared<FakeController>(log);
        wizard = std::make_shared<CWizard>();
        controller->wizard = wizard;
        wizard->Create("Ayuda", "<< Atrás", "Siguiente >>", "Finalizar", "Cancelar", "Asistente", {}, 0, controller);
        for (int i = 1; i <= n; ++i) {
            pages.push_back(std::make_shared<FakePage>(log, "p" + std::to_string(i),
                                                       i == 1 ? QStringLiteral("Cómo empezar") : QString(), pageSize));
            wizard->addPage(pages.back(), QStringLiteral("p%1").arg(i));
        }
        log.clear();
    }
    ~Fixture()
    {
        if (wizard->isLoaded())
            wizard->unload();
    }
    QPushButton* button(const char* name) const { return wizard->button(name); }

    Log log;
    std::shared_ptr<FakeController> controller;
    std::shared_ptr<CWizard> wizard;
    std::vector<std::shared_ptr<FakePage>> pages;
};

} // namespace

TEST(WizardFrame, StartShowsTheFirstPage)
{
    Fixture f(3);
    f.wizard->Start();
    EXPECT_EQ(f.log, (Log{"beforeUILoad", "beforeStep(1)", "p1.beforePageShow(0)", "p1.afterPageShow", "afterStep",
                          "afterUILoad"}));
    EXPECT_EQ(f.wizard->CurrentStep(), 1);
    EXPECT_EQ(f.wizard->LastStep(), 0);
    EXPECT_EQ(f.wizard->NextStep(), QVariant(-1));
    EXPECT_TRUE(f.wizard->FinishedLoading());
    EXPECT_EQ(f.wizard->titleText(), QStringLiteral("Paso 1 de 3: Cómo empezar"));
    EXPECT_EQ(f.wizard->form()->windowTitle(), "Asistente");
    EXPECT_FALSE(f.button("cmdStepBack")->isEnabled());
    EXPECT_TRUE(f.button("cmdStepFwd")->isEnabled());
    EXPECT_TRUE(f.button("cmdStepFwd")->isDefault());
    EXPECT_EQ(f.button("cmdCancel")->text(), "Cancelar");
    EXPECT_EQ(f.button("cmdHelp")->text(), "Ayuda");
    EXPECT_EQ(f.button("cmdStepBack")->text(), "<< Atrás");

    f.log.clear();
    f.wizard->Start(); // a second start does nothing
    EXPECT_TRUE(f.log.empty());
}

TEST(WizardFrame, StepsForwardAndBack)
{
    Fixture f(3);
    f.wizard->Start();
    f.log.clear();
    f.button("cmdStepFwd")->click();
    EXPECT_EQ(f.log, (Log{"p1.updateController", "beforeStep(1)", "p1.beforePageHide(2)", "p2.beforePageShow(1)",
                          "p2.afterPageShow", "afterStep"}));
    EXPECT_EQ(f.wizard->titleText(), "Paso 2 de 3");
    EXPECT_EQ(f.wizard->LastStep(), 1);
    EXPECT_TRUE(f.button("cmdStepBack")->isEnabled());
    f.button("cmdStepFwd")->click();
    EXPECT_EQ(f.wizard->CurrentStep(), 3);
    EXPECT_TRUE(f.wizard->IsLastStep());
    EXPECT_FALSE(f.button("cmdStepFwd")->isEnabled());
    EXPECT_EQ(f.button("cmdCancel")->text(), "Finalizar");
    EXPECT_TRUE(f.button("cmdCancel")->isDefault());
    f.button("cmdStepBack")->click();
    EXPECT_EQ(f.wizard->CurrentStep(), 2);
    EXPECT_FALSE(f.wizard->IsLastStep());
    EXPECT_EQ(f.button("cmdCancel")->text(), "Cancelar");
    // Each page form is loaded once and kept.
    f.button("cmdStepFwd")->click();
    EXPECT_EQ(f.pages[2]->loads, 1);
    EXPECT_EQ(f.pages[2]->m_form->parentWidget()->objectName(), "fraContainer");
}

TEST(WizardFrame, VetoesAndRedirects)
{
    struct Case {
        const char* name;
        bool pageAllows;
        bool controllerAllows;
        QVariant redirect;
        int expectedStep;
    };
    const Case cases[] = {
        {"page refuses to be left", false, true, {}, 3},
        {"controller refuses the step", true, false, {}, 3},
        {"controller redirects to page 1", true, true, QStringLiteral("p1"), 1},
        {"redirect to an unknown key keeps the target", true, true, QStringLiteral("nowhere"), 4},
    };
    for (const auto& c : cases) {
        Fixture f(4);
        f.wizard->Start();
        f.wizard->jumpTo("p3");
        ASSERT_EQ(f.wizard->CurrentStep(), 3) << c.name;
        const QString title = f.wizard->titleText();
        f.pages[2]->allowHide = c.pageAllows;
        f.controller->allowStep = c.controllerAllows;
        f.controller->redirectTo = c.redirect;
        f.button("cmdStepFwd")->click();
        EXPECT_EQ(f.wizard->CurrentStep(), c.expectedStep) << c.name;
        if (c.expectedStep == 3) {
            EXPECT_EQ(f.wizard->LastStep(), 1) << c.name; // from the jump
            EXPECT_EQ(f.wizard->titleText(), title) << c.name;
        } else {
            EXPECT_EQ(f.wizard->LastStep(), 3) << c.name;
        }
    }
}

TEST(WizardFrame, IsLastStepIsClearedByAVetoOnTheLastPage)
{
    Fixture f(2);
    f.wizard->Start();
    f.button("cmdStepFwd")->click();
    ASSERT_TRUE(f.wizard->IsLastStep());
    f.controller->allowStep = false;
    f.button("cmdStepBack")->click();
    EXPECT_EQ(f.wizard->CurrentStep(), 2);
    EXPECT_FALSE(f.wizard->IsLastStep());
}

TEST(WizardFrame, StepsOutsideTheListChangeNothing)
{
    Fixture f(2);
    f.wizard->Start();
    f.log.clear();
    f.wizard->jumpTo("p9");
    f.wizard->jumpTo(QVariant());
    EXPECT_TRUE(f.log.empty());
    f.wizard->setNextStep("p2"); // outside a step: nothing
    EXPECT_EQ(f.wizard->NextStep(), QVariant(-1));
    EXPECT_EQ(f.wizard->CurrentStep(), 1);
}

TEST(WizardFrame, OnePageWizard)
{
    Fixture f(1);
    f.wizard->Start();
    EXPECT_FALSE(f.button("cmdStepBack")->isEnabled());
    EXPECT_FALSE(f.button("cmdStepFwd")->isEnabled());
    EXPECT_EQ(f.button("cmdCancel")->text(), "Finalizar");
    EXPECT_TRUE(f.wizard->IsLastStep());
    EXPECT_EQ(f.wizard->titleText(), QStringLiteral("Paso 1 de 1: Cómo empezar"));
}

TEST(WizardFrame, DuplicateKeys)
{
    Log log;
    auto wizard = std::make_shared<CWizard>();
    auto a = std::make_shared<FakePage>(log, "a");
    auto b = std::make_shared<FakePage>(log, "b");
    auto c = std::make_shared<FakePage>(log, "c");
    auto d = std::make_shared<FakePage>(log, "d");
    auto e = std::make_shared<FakePage>(log, "e");
    EXPECT_EQ(wizard->StepCount(), -1);
    wizard->addPage(a, "perfil");
    wizard->addPage(b, "perfil"); // ignored
    wizard->addPage(c, 3);
    wizard->addPage(d, 3);        // numeric keys are not compared
    wizard->addPage(e, "3");      // a text that reads as a number is not compared either
    EXPECT_EQ(wizard->StepCount(), 4);
    EXPECT_EQ(log, (Log{"a.Create", "c.Create", "d.Create", "e.Create"}));
    EXPECT_EQ(wizard->Page("perfil"), a);
    EXPECT_EQ(wizard->Page(2), c);
    EXPECT_EQ(wizard->Page(3), d);
    EXPECT_TRUE(std::dynamic_pointer_cast<CWizardPageNull>(wizard->Page("nowhere")));
    EXPECT_TRUE(std::dynamic_pointer_cast<CWizardPageNull>(wizard->Page(-1)));
    TestSupport::ReportRecorder reports;
    EXPECT_EQ(wizard->Page(9), nullptr);
    EXPECT_TRUE(reports.hasReport("CWizard", "Page"));
    wizard->jumpTo(3);
    EXPECT_EQ(wizard->CurrentStep(), 2); // the first page with the key 3
    wizard->unload();
}

TEST(WizardFrame, UnknownStartKeyShowsTheErrorAndUnloads)
{
    Fixture f(2);
    TestSupport::modalRequests().clear();
    f.wizard->Start("nowhere");
    ASSERT_EQ(TestSupport::modalRequests().size(), 1u);
    const auto& box = TestSupport::modalRequests().front();
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.text, "Error in CWizard::Start\r\nThe initial pageprovided (key :=nowhere) does not exist.\r\n"
                        "Exiting the wizard.");
    EXPECT_FALSE(f.wizard->isLoaded());
    EXPECT_EQ(f.log, (Log{"beforeUILoad", "onTerminate"}));
}

TEST(WizardFrame, StartAtAKey)
{
    Fixture f(3);
    f.wizard->Start("p2");
    EXPECT_EQ(f.wizard->CurrentStep(), 2);
    EXPECT_EQ(f.log.front(), "beforeUILoad");
    EXPECT_EQ(f.log[1], "beforeStep(0)");
    EXPECT_EQ(f.log.back(), "afterUILoad");
}

TEST(WizardFrame, FinishAsksThePageAndTheController)
{
    struct Case {
        const char* name;
        bool pageAllows;
        bool controllerAllows;
        bool unloads;
    };
    const Case cases[] = {
        {"both agree", true, true, true},
        {"page refuses", false, true, false},
        {"controller refuses", true, false, false},
    };
    for (const auto& c : cases) {
        Fixture f(2);
        f.wizard->Start();
        f.button("cmdStepFwd")->click();
        f.pages[1]->allowHide = c.pageAllows;
        f.controller->allowCancel = c.controllerAllows;
        f.log.clear();
        f.button("cmdCancel")->click();
        EXPECT_EQ(f.log[0], "p2.beforePageHide(-1)") << c.name;
        EXPECT_EQ(f.log[1], "OnCancel") << c.name;
        EXPECT_EQ(f.wizard->isLoaded(), !c.unloads) << c.name;
        if (c.unloads) {
            EXPECT_EQ(f.wizard->StepCount(), 0) << c.name; // loaded pages are dropped
        }
    }
}

TEST(WizardFrame, CancelBeforeTheLastPageDoesNotAskThePage)
{
    Fixture f(3);
    f.wizard->Start();
    f.log.clear();
    f.button("cmdCancel")->click();
    EXPECT_EQ(f.log, (Log{"OnCancel", "onTerminate"}));
    EXPECT_EQ(f.wizard->StepCount(), 2); // the page never shown stays
}

TEST(WizardFrame, FrozenButtons)
{
    Fixture f(3);
    f.wizard->Start();
    f.wizard->setFrozen(true);
    for (const char* name : {"cmdHelp", "cmdCancel", "cmdStepBack", "cmdStepFwd"})
        EXPECT_FALSE(f.button(name)->isEnabled()) << name;
    f.wizard->setFrozen(false);
    EXPECT_TRUE(f.button("cmdHelp")->isEnabled());
    EXPECT_FALSE(f.button("cmdStepBack")->isEnabled()); // page 1
    EXPECT_TRUE(f.button("cmdStepFwd")->isEnabled());
}

TEST(WizardFrame, LayoutFollowsThePageSize)
{
    Fixture small(2, {477, 284}); // 7155 x 4260 twips
    small.wizard->Start();
    QWidget* form = small.wizard->form();
    auto* container = form->findChild<QWidget*>("fraContainer");
    EXPECT_EQ(container->size(), QSize(485, 284)); // the designed 7275 x 4260
    const QSize designed = form->size();
    EXPECT_EQ(designed, QSize(485 + 33, 284 + 117));

    Fixture large(2, {611, 367}); // 9165 x 5505 twips
    large.wizard->Start();
    form = large.wizard->form();
    container = form->findChild<QWidget*>("fraContainer");
    EXPECT_EQ(container->geometry(), QRect(11, 44, 611, 367));
    EXPECT_EQ(form->size(), QSize(611 + 33, 367 + 117));
    auto* cancel = large.button("cmdCancel");
    auto* next = large.button("cmdStepFwd");
    auto* back = large.button("cmdStepBack");
    EXPECT_EQ(cancel->geometry().right() + 1, container->geometry().right() + 1);
    EXPECT_EQ(cancel->x() - (next->x() + next->width()), 32);
    EXPECT_EQ(next->x() - (back->x() + back->width()), 6);
    EXPECT_EQ(large.button("cmdHelp")->x(), 11);
    EXPECT_EQ(cancel->y(), 44 + 367 + 15);
}

TEST(WizardFrame, TheFrameOnlyGrowsSoItsButtonsStayUnderThePointer)
{
    Log log;
    auto controller = std::make_shared<FakeController>(log);
    auto wizard = std::make_shared<CWizard>();
    controller->wizard = wizard;
    wizard->Create("Ayuda", "<< Atrás", "Siguiente >>", "Finalizar", "Cancelar", "Asistente", {}, 0, controller);
    const QSize sizes[] = {{611, 367}, {700, 367}, {611, 300}};
    for (int i = 0; i < 3; ++i)
        wizard->addPage(std::make_shared<FakePage>(log, "p" + std::to_string(i + 1), QString(), sizes[i]),
                        QStringLiteral("p%1").arg(i + 1));
    wizard->Start();
    auto* next = wizard->button("cmdStepFwd");
    const QRect first = next->geometry();
    next->click();
    const QRect wider = next->geometry();
    EXPECT_GT(wider.x(), first.x()); // a larger page widens the frame
    next->click();
    EXPECT_EQ(next->geometry(), wider); // a smaller one after it leaves it as it is
    wizard->button("cmdStepBack")->click();
    EXPECT_EQ(next->geometry(), wider);
    wizard->unload();
}

TEST(WizardFrame, AGivenPageSizeKeepsOneFrameSizeAndFillsSmallerPages)
{
    Log log;
    auto controller = std::make_shared<FakeController>(log);
    auto wizard = std::make_shared<CWizard>();
    controller->wizard = wizard;
    wizard->Create("Ayuda", "<< Atrás", "Siguiente >>", "Finalizar", "Cancelar", "Asistente", {}, 0, controller);
    wizard->setPageSize({700, 367});
    std::vector<std::shared_ptr<FakePage>> pages;
    const QSize sizes[] = {{611, 367}, {700, 367}, {611, 300}};
    for (int i = 0; i < 3; ++i) {
        pages.push_back(std::make_shared<FakePage>(log, "p" + std::to_string(i + 1), QString(), sizes[i]));
        wizard->addPage(pages.back(), QStringLiteral("p%1").arg(i + 1));
    }
    wizard->Start();
    QWidget* form = wizard->form();
    const QSize frame = form->size();
    EXPECT_EQ(form->findChild<QWidget*>("fraContainer")->size(), QSize(700, 367));
    auto* next = wizard->button("cmdStepFwd");
    const QRect first = next->geometry();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(form->size(), frame);
        EXPECT_EQ(next->geometry(), first);
        EXPECT_EQ(pages[size_t(i)]->Form()->size(), QSize(700, 367));
        next->click();
    }
    wizard->unload();
}

TEST(WizardFrame, TheWindowTreeDisablesTheMainWindowWhileItShows)
{
    struct Root : IWindowRoot {
        void addedToTree(CWindowTree&) override {}
        void activateYourself(CWindowTree&) override { ++activations; }
        void deactivateYourself(CWindowTree&) override { ++deactivations; }
        QWidget* RootWindow() override { return nullptr; }
        int activations = 0;
        int deactivations = 0;
    };
    auto root = std::make_shared<Root>();
    auto controller = std::make_shared<DemoController>();
    controller->setUp();
    {
        auto tree = std::make_shared<CWindowTree>();
        tree->Create(root.get());
        tree->addLeaf(controller->WizardContainer());
        tree->addLeaf(std::dynamic_pointer_cast<IWindowLeaf>(controller->HelpWindow()));
        tree->showAllLeaves();
    }
    EXPECT_EQ(root->deactivations, 1);
    controller->startWizard();
    EXPECT_NE(controller->hWndWizard(), 0);
    controller->WizardContainer()->button("cmdCancel")->click();
    // Both leaves have unloaded and left the tree, which let the main window go.
    EXPECT_EQ(root->activations, 1);
    EXPECT_EQ(controller->cancels, 1);
    EXPECT_EQ(controller->terminations, 1);
    EXPECT_EQ(controller->hWndWizard(), 0);
}

// Return presses the page's default button from every box, also from one that
// shows a list's completion of what was typed (which the box keeps).
TEST(WizardFrame, ReturnInABoxWithACompletionStillStepsOn)
{
    struct Case {
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {{"2013", "2013"}, {"201", "2019"}, {"Pre", "Presente"}, {"", ""}};
    for (const Case& c : cases) {
        Fixture f(2);
        auto* years = new QComboBox(f.pages[0]->Form());
        years->setEditable(true);
        years->addItems({QStringLiteral("Presente"), QStringLiteral("2019"), QStringLiteral("2013")});
        years->setCurrentIndex(-1);
        f.wizard->Start();
        FocusWalk::activate(f.wizard->form());
        years->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(f.wizard->CurrentStep(), 2) << c.typed;
        EXPECT_EQ(years->currentText(), QString::fromLatin1(c.kept)) << c.typed;
    }
}

// The focus frame stays over its control when the control is brought forward
// (as a failed writing check does with its box).
TEST(WizardFrame, TheFocusFrameStaysOverARaisedControl)
{
    Fixture f(1);
    // Multi-line boxes: their look shows no focus of its own, only the frame does.
    auto* box = new QPlainTextEdit(f.pages[0]->Form());
    box->setGeometry(20, 20, 200, 60);
    auto* other = new QPlainTextEdit(f.pages[0]->Form());
    other->setGeometry(20, 100, 200, 60);
    f.wizard->Start();
    QWidget* window = f.wizard->form();
    FocusWalk::activate(window);
    const QRect r(box->mapTo(window, QPoint()), box->size());
    // Only the frame's ring: the text cursor inside may blink.
    const auto ring = [&](const QImage& image) {
        QImage outline = image.copy(r);
        QPainter(&outline).fillRect(outline.rect().adjusted(3, 3, -3, -3), Qt::black);
        return outline;
    };
    other->setFocus();
    const QImage elsewhere = ring(window->grab().toImage());
    box->setFocus();
    box->raise();
    EXPECT_NE(ring(window->grab().toImage()), elsewhere);
}
