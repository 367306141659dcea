#include "SpanishMainWindow.h"

#include "dispatch/CDispatch.h"
#include "dispatch/CDispatchesModel.h"
#include "editor/EditorTab.h"
#include "printing/CLabel.h"
#include "printing/CLabels.h"
#include "shell/CPanels.h"
#include "shell/CPanelsPresenter.h"
#include "shell/UEditorPanel.h"
#include "shell/UGreetingsPreferencesView.h"
#include "shell/UResumesPanel.h"
#include "shell/UTabbedOptionsPanel.h"
#include "wordproc/TxTextControl.h"

#include <QComboBox>
#include <gtest/gtest.h>

// The panels the start page hides are made when first shown: a dispatch opened
// before that is what they show, and the label catalogue follows it meanwhile.
TEST(HiddenPanels, AreMadeWhenFirstShownAndShowTheDispatchOpenedBefore)
{
    SpanishMainWindow w;
    EXPECT_TRUE(w.view->findChildren<EditorTab*>().isEmpty());
    EXPECT_EQ(w.view->findChild<CManageResumesTab*>(), nullptr);
    auto* labelsCombo = w.view->findChild<QComboBox*>(QStringLiteral("cboLabels"));
    ASSERT_NE(labelsCombo, nullptr);
    EXPECT_EQ(labelsCombo->count(), 0);

    auto& dispatches = *w.model->Dispatches();
    dispatches.newTolvanterDispatch(QStringLiteral("{\\rtf1\\ansi Curr\\'edculum de Uno\\par}"), QStringLiteral("Uno"));
    const auto labels = w.model->Labels();
    ASSERT_TRUE(labels);
    // A second sheet, as the new-sheet dialog would store it.
    CLabels::setNewLabelDialog([](CLabel& l) {
        l.setName(QStringLiteral("Apli 1285"));
        return 1;
    });
    ASSERT_TRUE(labels->NewLabel());
    CLabels::setNewLabelDialog({});
    ASSERT_GE(labels->Count(), 2);
    dispatches.Active()->setLabelId(2);
    emit dispatches.Opened(&dispatches);
    EXPECT_EQ(labels->CurrentIndex(), 2);

    const auto panels = w.presenter->PanelsPresenter()->Panels();
    w.presenter->setState(24);
    auto* editor = dynamic_cast<UEditorPanel*>(panels->Panel(24).get());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(w.view->findChildren<EditorTab*>().size(), 2);
    EXPECT_TRUE(editor->resumeEditor()->TxText()->wholeText().contains(QStringLiteral("Currículum de Uno")));
    EXPECT_FALSE(editor->resumeEditor()->TxText()->isReadOnly());
    EXPECT_TRUE(editor->caption().contains(QStringLiteral("Uno")));

    w.presenter->setState(19);
    EXPECT_EQ(labelsCombo->count(), labels->Count());
    EXPECT_EQ(labelsCombo->currentIndex(), 1);

    w.presenter->setState(18);
    auto* resumes = dynamic_cast<UResumesPanel*>(panels->Panel(18).get());
    ASSERT_NE(resumes, nullptr);
    EXPECT_NE(w.view->findChild<CManageResumesTab*>(), nullptr);
    EXPECT_EQ(resumes->CurrentTab(), 1);
}

// The options pages are made when the options first show; a tab asked for before
// that (as the salutation question does) is the one they open on.
TEST(HiddenPanels, TheOptionsPagesAreMadeWhenTheOptionsFirstShow)
{
    SpanishMainWindow w;
    EXPECT_EQ(w.view->findChild<UGreetingsPreferencesView*>(), nullptr);
    auto* options = dynamic_cast<UTabbedOptionsPanel*>(w.view->Panel(QStringLiteral("PreferencesPanel")));
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->CurrentTab(), 0);

    UTabbedOptionsPanel::showTab(3);
    EXPECT_EQ(w.presenter->State(), 27);
    EXPECT_NE(w.view->findChild<UGreetingsPreferencesView*>(), nullptr);
    EXPECT_EQ(options->Options()->count(), 5);
    EXPECT_EQ(options->CurrentTab(), 3);
}
