/*
 * Checks how a change of view state, a set of panels and their presenter pass a switch along. A
 * state number picks a registered panel, CPanels raises the events, and the presenter turns them
 * into attach and detach signals. The fixture connects those signals to logging panels, so the
 * order of the log lines is what most of the panel tests compare. Events are switched off while
 * panels are registered or preselected, which keeps the preparation out of the log. The last tests
 * cover the empty panel's answers and a caption placed in a real widget.
 */
#include "TestSupport.h"

#include "shell/CAppModel.h"
#include "shell/CNullIPanel.h"
#include "shell/CPanelCaption.h"
#include "shell/CPanels.h"
#include "shell/CPanelsPresenter.h"
#include "shell/CViewState.h"

#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A panel that writes what it is asked into a shared log.
class LoggingPanel : public CNullIPanel {
public:
    LoggingPanel(QStringList& log, QString name) : m_log(log), m_name(std::move(name)) {}
    void attach(QWidget*) override { m_log << QStringLiteral("attach ") + m_name; }
    void detach() override { m_log << QStringLiteral("detach ") + m_name; }
    void Display() override { m_log << QStringLiteral("display ") + m_name; }

private:
    QStringList& m_log;
    QString m_name;
};

struct PanelsFixture {
    // Must stay the first member: start and editor take a reference to it while they are
    // initialised, and members are destroyed in reverse order, so the log outlives them.
    QStringList log;
    std::shared_ptr<CPanels> panels = std::make_shared<CPanels>();
    std::shared_ptr<CPanelsPresenter> presenter = std::make_shared<CPanelsPresenter>();
    std::shared_ptr<IPanel> start = std::make_shared<LoggingPanel>(log, QStringLiteral("start"));
    std::shared_ptr<IPanel> editor = std::make_shared<LoggingPanel>(log, QStringLiteral("editor"));

    PanelsFixture()
    {
        panels->setRaiseEvents(false);
        panels->Add(6, start);
        panels->Add(24, editor);
        panels->Add(0, std::make_shared<CNullIPanel>());
        panels->setRaiseEvents(true);
        presenter->Create(panels);
        // The test plays the container here. LoggingPanel ignores the widget it is given, so null
        // is enough.
        presenter->attachToContainer.connect([this](const std::shared_ptr<IPanel>& p) { p->attach(nullptr); });
        presenter->detachFromContainer.connect([this](const std::shared_ptr<IPanel>& p) { p->detach(); });
    }
};

} // namespace

TEST(CViewState, TellsOnlyARealChangeWithItsArgumentsInOrder)
{
    CViewState holder;
    QStringList events;
    holder.BeforeStateChange.connect([&](CViewState& s, qint32 current, qint32 next) {
        events << QStringLiteral("before %1 %2 stored %3").arg(current).arg(next).arg(s.State());
    });
    // The arguments are the other way round from BeforeStateChange: here the new state comes first
    // and the old one second.
    holder.stateChanged.connect([&](CViewState& s, qint32 newState, qint32 oldState) {
        events << QStringLiteral("changed %1 %2 stored %3").arg(newState).arg(oldState).arg(s.State());
    });
    EXPECT_EQ(holder.State(), 0);
    holder.setState(6);
    // Equal to the stored state, so it adds no event. The three calls give two pairs, 0 to 6 and 6
    // to 20. The stored value printed in each line shows that the first event comes before the
    // assignment and the second after it.
    holder.setState(6);
    holder.setState(20);
    EXPECT_EQ(events, QStringList({"before 0 6 stored 0", "changed 6 0 stored 6", "before 6 20 stored 6",
                                   "changed 20 6 stored 20"}));
}

TEST(CPanels, FirstRegistrationWinsAndAnUnregisteredStateIsInert)
{
    TestSupport::ReportRecorder recorder;
    PanelsFixture f;
    auto other = std::make_shared<CNullIPanel>();
    // State 6 already belongs to start, so this call must leave that entry alone.
    f.panels->Add(6, other);
    EXPECT_EQ(f.panels->Panel(6), f.start);
    // The states come back in ascending order, although the fixture adds 6, 24 and 0.
    EXPECT_EQ(f.panels->States(), QList<qint32>({0, 6, 24}));
    EXPECT_FALSE(f.panels->IsEmpty());

    f.panels->setActive(24);
    // Drops the lines written by the switch to 24, so that the next check sees only what
    // setActive(20) does.
    f.log.clear();
    f.panels->setActive(20); // no panel: nothing happens
    EXPECT_TRUE(f.log.isEmpty());
    EXPECT_EQ(f.panels->Active(), f.editor);
    EXPECT_EQ(f.panels->Panel(20), nullptr);
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("CPanels"), QStringLiteral("Panel")));

    // The same panel again is detached and attached again.
    f.panels->setActive(24);
    EXPECT_EQ(f.log, QStringList({"detach editor", "attach editor"}));
}

TEST(CPanels, RaisesNothingWhileEventsAreOff)
{
    PanelsFixture f;
    f.panels->setRaiseEvents(false);
    f.panels->setActive(6);
    EXPECT_TRUE(f.log.isEmpty());
    // The active panel still changes; switching events off holds back only the signals.
    EXPECT_EQ(f.panels->Active(), f.start);
}

TEST(CPanelsPresenter, DisplayAttachesTheActivePanelThenSwitchesDetachFirst)
{
    PanelsFixture f;
    CAppModel model;
    // Preselects the start panel silently, so the first attach in the log comes from displayThis.
    f.panels->setRaiseEvents(false);
    f.panels->setActive(6);
    f.panels->setRaiseEvents(true);
    // The empty deleter lets a shared_ptr refer to the local model without trying to free it.
    f.presenter->displayThis(std::shared_ptr<IObject>(&model, [](IObject*) {}));
    f.panels->setActive(24);
    // Only displayThis asks a panel to display itself. The later switch detaches start, attaches
    // editor and logs no second display.
    EXPECT_EQ(f.log, QStringList({"attach start", "display start", "detach start", "attach editor"}));
    EXPECT_EQ(f.presenter->Panels(), f.panels);
}

TEST(CNullIPanel, AnswersNothingAndANewFormatEachTime)
{
    CNullIPanel panel;
    EXPECT_EQ(panel.Width(), 0);
    EXPECT_FALSE(panel.isEditor() || panel.isDBView() || panel.isDBSearchView() || panel.visible());
    EXPECT_EQ(panel.TxText(), nullptr);
    // Compares the results of two calls, so a format object that was kept and handed out again
    // would fail here.
    EXPECT_NE(panel.TxTextFormat(), panel.TxTextFormat());
}

namespace {
class WidgetPanel : public QWidget, public CNullIPanel {
public:
    // Answers 15 units for each pixel, so the 400 pixel panel below reports 6000.
    float Width() override { return width() * 15.0f; }
    void subscribe(IPanelObserver* observer) override { m_observer = observer; }
    IPanelObserver* m_observer = nullptr;
};
} // namespace

TEST(CPanelCaption, StaysHiddenWithTheMarkBeforeItsText)
{
    WidgetPanel panel;
    panel.QWidget::resize(400, 300);
    auto* bar = new QLabel(&panel);
    CPanelCaption caption;
    // Create gets only the label, yet the caption must end up subscribed to the panel, which is
    // the label's parent.
    caption.Create(bar, QStringLiteral("Mi Bitácora Profesional"), 0);
    EXPECT_EQ(caption.Text(), QStringLiteral("» Mi Bitácora Profesional"));
    EXPECT_EQ(panel.m_observer, &caption);
    // The panel has to be shown first: a child of a hidden widget is never visible, and the label
    // check below would then prove nothing.
    panel.show();
    EXPECT_FALSE(caption.visible());
    EXPECT_FALSE(bar->isVisible());
    caption.setText(QStringLiteral("Otra"));
    // Only the text given to Create gets the mark; setText stores its text as it is.
    EXPECT_EQ(caption.Text(), QStringLiteral("Otra"));
    caption.notifyResize(panel);
    EXPECT_EQ(bar->geometry().top(), 0);
    // 6000 less 40 units is 5960, and divided by 15 that is about 397.3 pixels. The tolerance of 1
    // allows for whole-pixel geometry.
    EXPECT_NEAR(bar->geometry().width(), 400 - 40 / 15.0, 1.0);
}
