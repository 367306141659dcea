/*
 * Drives the career-log wizard through the real main window and checks what it stores, what it
 * shows and where it puts the focus. The wizard is opened by a task panel click, by a link on the
 * career-log page, or by CPersonalInfoEditor::run with a field tag; the tests then reach its
 * controller through the active career log. They fill in the form's widgets, close the wizard with
 * its cancel button or silentClose(), and compare the result with the open database or with a copy
 * of its files. Events are processed after a close before the main window's state is checked.
 */
#include "SpanishMainWindow.h"
#include "TestSupport.h"

#include "model/careerdata/CJobSearchSituationPersister.h"
#include "model/careerdata/CPersonalInfo.h"
#include "model/careerdata/CPersonalInfoComposite.h"
#include "model/careerdata/CVelmIsisDB.h"
#include "core/CString.h"
#include "widgets/commandbars/TaskPanel.h"
#include "shell/CPersonalInfoEditor.h"
#include "shell/UCareerLogPanel.h"
#include "shell/UTaskBarPresenter.h"
#include "shell/CAppPresenter.h"
#include "shell/CPanels.h"
#include "shell/CPanelsPresenter.h"
#include "widgets/html/HtmlView.h"
#include "wizard/CPersonalInfoController.h"
#include "wizard/CPersonalInfoPageBase.h"
#include "wizard/CVRepeatableField.h"
#include "wizard/CVRepeatableFieldNavigator.h"
#include "wizard/CSimpleHelp.h"
#include "wizard/CWizard.h"
#include "wizard/USimpleName.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QTextBrowser>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives null when the active log has no controller or one of another type, so callers assert on
// the result before using it. The active log itself must exist, as it is dereferenced unchecked.
std::shared_ptr<CPersonalInfoController> runningWizard(const SpanishMainWindow& w)
{
    return std::dynamic_pointer_cast<CPersonalInfoController>(w.model->careerLog()->getActive()->WizardController());
}

// The career log as a later run reads it from the file: a copy opened afresh.
QString storedField(const QString& mst, int tag, QTemporaryDir& copyFolder)
{
    // The path must end in a four-character extension: "x/log.mst" becomes "x/log", to which both
    // extensions are then added in turn.
    QString base = mst;
    base.chop(4);
    // QFile::copy does not overwrite, so a second call with the same folder reads the first copy
    // again. That suits several reads of an unchanged log; after a change, pass a new folder.
    for (const char* ext : {".mst", ".xrf"})
        QFile::copy(base + QLatin1String(ext), copyFolder.filePath(QStringLiteral("copia")) + QLatin1String(ext));
    CPersonalInfo later;
    later.Create(0, copyFolder.filePath(QStringLiteral("copia.mst")));
    return later.getFirstOcc(tag);
}

} // namespace

TEST(CareerLogWizard, RunsFromTheTaskPanelOverTheCareerLogAndKeepsWhatIsTyped)
{
    SpanishMainWindow w;
    w.view->show();
    // Emits the panel's own click signal with the item, so the handler connected to it runs
    // without any mouse event.
    emit w.presenter->TaskPanel()->tasks()->itemClick(
        w.presenter->TaskPanel()->tasks()->findGroup(8401)->findItem(8416));
    const auto controller = runningWizard(w);
    ASSERT_NE(controller, nullptr);
    const auto wizard = controller->WizardContainer();
    EXPECT_EQ(wizard->titleText(), QStringLiteral("Paso 1 de 9: Cómo empezar"));
    // The wizard's windows are in the main window's tree: it waits for them,
    // and they stay usable.
    EXPECT_TRUE(w.view->Deactivated());
    EXPECT_FALSE(w.view->centralWidget()->isEnabled());
    EXPECT_TRUE(wizard->form()->isEnabled());
    EXPECT_TRUE(wizard->button("cmdStepFwd")->isEnabled());

    // Help brings the help window back.
    auto* help = dynamic_cast<CSimpleHelp*>(controller->HelpWindow().get());
    ASSERT_NE(help, nullptr);
    // Hidden first, so that being visible afterwards can only come from the help button.
    help->LeafWindow()->hide();
    wizard->button("cmdHelp")->click();
    EXPECT_TRUE(help->LeafWindow()->isVisible());

    wizard->button("cmdStepFwd")->click();
    EXPECT_EQ(wizard->titleText(), QStringLiteral("Paso 2 de 9: Información de Contacto"));
    auto* name = wizard->form()->findChild<USimpleName*>();
    ASSERT_NE(name, nullptr);
    name->setFirstName(QStringLiteral("Lucía"));
    name->setLastName(QStringLiteral("Martínez Ortega"));
    // Cancelling closes the wizard but keeps what was typed: the stored fields below must hold the
    // name.
    wizard->button("cmdCancel")->click();
    QApplication::processEvents();
    EXPECT_EQ(controller->hWndWizard(), 0);
    EXPECT_FALSE(w.view->Deactivated());
    EXPECT_TRUE(w.view->centralWidget()->isEnabled());
    // The career log changed: the main window shows it.
    EXPECT_EQ(w.presenter->State(), 17);

    QTemporaryDir later;
    const QString mst = w.model->careerLog()->getActive()->FullPathToMst();
    // The first name follows ^n and the last name ^a; ^d and ^s stay in place with nothing after
    // them.
    EXPECT_EQ(storedField(mst, 10, later), QStringLiteral("^d^nLucía^aMartínez Ortega^s"));
    // Field 12 takes one initial from each word of the name: Lucía, Martínez, Ortega give LMO.
    EXPECT_EQ(storedField(mst, 12, later), QStringLiteral("LMO"));
}

TEST(CareerLogWizard, TheOneFieldEditorSetsThePageUpWithoutTouchingTheStoredSituation)
{
    SpanishMainWindow w;
    w.view->show();
    const auto db = w.model->careerLog()->getActive()->DB();
    db->setField(QStringLiteral("ana@correo.example"), 24, 0);
    CJobSearchSituationPersister persister;
    persister.Create(db);
    persister.setJobSearchSituation(jssFirstJob);
    db->Commit();
    // Taken after the commit, so the later comparison covers only what the wizard runs do, not
    // this preparation.
    const QString before = db->dump(0);
    struct Case {
        int tag;
        int situation;
    };
    // Tag 52 needs a page setup other than the stored one, so the controller reports
    // jssLongConsistentHistory while the persister must still read jssFirstJob. Tags 43 and 10 run
    // with the stored situation.
    for (const Case c : {Case{52, jssLongConsistentHistory}, Case{43, jssFirstJob}, Case{10, jssFirstJob}}) {
        CPersonalInfoEditor::run(*w.model->careerLog(), c.tag);
        const auto controller = runningWizard(w);
        ASSERT_NE(controller, nullptr) << c.tag;
        EXPECT_EQ(controller->JobSearchSituation(), c.situation) << c.tag;
        EXPECT_EQ(persister.JobSearchSituation(), jssFirstJob) << c.tag;
        controller->silentClose();
        QApplication::processEvents();
        EXPECT_FALSE(w.view->Deactivated()) << c.tag;
    }
    // Three runs opened and closed with nothing typed must leave the record exactly as it was.
    EXPECT_EQ(db->dump(0), before);

    // The edition keeps the contact page for field 10: a second run builds it again.
    CPersonalInfoEditor::run(*w.model->careerLog(), 10);
    const auto again = runningWizard(w);
    ASSERT_NE(again, nullptr);
    auto* email = again->WizardContainer()->form()->findChild<QLineEdit*>(QStringLiteral("txtEmail"));
    ASSERT_NE(email, nullptr);
    EXPECT_EQ(email->text(), QStringLiteral("ana@correo.example"));
    email->setText(QStringLiteral("ana.ruiz@correo.example"));
    // The silent close also stores the edit, which is read back here from the open database, not
    // from a copy of the file.
    again->silentClose();
    EXPECT_EQ(db->getField(24, 0, 0)->Text(), QStringLiteral("ana.ruiz@correo.example"));
}

// The personal data have their own section on the career-log page: its link opens
// the page that edits them, and what is chosen there is stored and shown.
TEST(CareerLogWizard, ThePersonalDataAreEditedFromTheirOwnLinkAndShown)
{
    SpanishMainWindow w;
    w.view->show();
    auto* panel = dynamic_cast<UCareerLogPanel*>(w.presenter->PanelsPresenter()->Panels()->Panel(17).get());
    ASSERT_NE(panel, nullptr);
    panel->Changed();
    // Reads the browser anew at each call, so the same lambda serves before and after the edit.
    const auto pageText = [panel] { return panel->browser()->textBrowser()->toPlainText(); };
    EXPECT_TRUE(pageText().contains(QStringLiteral("Datos personales adicionales")));

    emit panel->browser()->HyperlinkClick(QStringLiteral("code:502"));
    const auto controller = runningWizard(w);
    ASSERT_NE(controller, nullptr);
    auto* form = controller->WizardContainer()->form()->findChild<QWidget*>(QStringLiteral("CPersonalInfoES"));
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    form->findChild<QDateEdit*>(QStringLiteral("dtDateOfBirth"))->setDate(QDate(1990, 3, 12));
    // setEditText puts free text in the combo box's line edit, so the value need not be in its
    // list.
    form->findChild<QComboBox*>(QStringLiteral("cboDocumentType"))->setEditText(QStringLiteral("DNI"));
    form->findChild<QLineEdit*>(QStringLiteral("txtDocumentNumber"))->setText(QStringLiteral("12345678Z"));
    form->findChild<QComboBox*>(QStringLiteral("cboNationality"))->setEditText(QStringLiteral("Española"));
    form->findChild<QComboBox*>(QStringLiteral("cboDrivingLicense"))->setEditText(QStringLiteral("B"));
    controller->WizardContainer()->button("cmdCancel")->click();
    QApplication::processEvents();

    QTemporaryDir later;
    const QString mst = w.model->careerLog()->getActive()->FullPathToMst();
    // The date is stored as year, month, day without separators: 12 March 1990 becomes 19900312,
    // while the page shows 12/03/1990.
    EXPECT_EQ(storedField(mst, 500, later), QStringLiteral("19900312"));
    // The document type follows ^t and its number ^n; the page joins them as "DNI 12345678Z".
    EXPECT_EQ(storedField(mst, 505, later), QStringLiteral("^tDNI^n12345678Z"));
    // Changed() is not called again here: the page must have picked up the new data by itself when
    // the wizard closed.
    const QString text = pageText();
    for (const char* line : {"Fecha de Nacimiento: 12/03/1990", "Documento de Identidad: DNI 12345678Z",
                             "Nacionalidad: Española", "Carnet de conducir: B"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
}

// Each edit link of the career-log page opens the wizard with the focus in the
// section it names, so the help beside it is that section's help: "Experiencia
// Laboral" in the jobs, not in the profile above them.
TEST(CareerLogWizard, EachEditLinkOpensTheWizardWithTheFocusInItsSection)
{
    SpanishMainWindow w;
    w.view->show();
    // Counts the tags' matches with a repeatable field, since a tag without one is skipped without
    // any check.
    int repeatable = 0;
    for (const int tag : {10, 50, 40, 42, 43, 52, 61, 62, 63, 54, 67, 66, 68}) {
        CPersonalInfoEditor::run(*w.model->careerLog(), tag);
        const auto controller = runningWizard(w);
        ASSERT_NE(controller, nullptr) << tag;
        QWidget* window = controller->WizardContainer()->form();
        window->activateWindow();
        // QApplication::focusWidget() gives null while no window of the program is active, so the
        // wizard's window is made active before the focus is read.
        QApplication::setActiveWindow(window);
        QApplication::processEvents();
        const auto page = std::dynamic_pointer_cast<CPersonalInfoPageBase>(
            controller->WizardContainer()->Page(controller->WizardContainer()->CurrentStep()));
        ASSERT_NE(page, nullptr) << tag;
        QWidget* focused = QApplication::focusWidget();
        // The focus may be in a child of a combo box, such as its line edit; the combo box itself
        // is what gets looked up among the field's controls.
        if (focused && qobject_cast<QComboBox*>(focused->parentWidget()))
            focused = focused->parentWidget();
        for (const auto& navigator : page->repeatables()) {
            if (navigator->Field()->Tag() != tag)
                continue;
            ++repeatable;
            EXPECT_TRUE(navigator->Field()->controls().contains(focused))
                << tag << ": the focus is in " << (focused ? focused->objectName().toStdString() : "nothing");
        }
        // Closed before the next tag, so each pass checks the focus of a newly opened wizard.
        controller->silentClose();
        QApplication::processEvents();
    }
    // Keeps the test from passing with nothing checked: of the 13 tags tried, there must be at
    // least 8 matches.
    EXPECT_GE(repeatable, 8);
}
