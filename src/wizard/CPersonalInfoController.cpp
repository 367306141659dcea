/*
 * Runs the wizard that edits a career log: pages read and write the stored shelf through the field
 * helpers, and the controller decides when that shelf goes to disk. Create comes first, then
 * startWizard. commitStep writes as a page is left, afterStep covers steps that bypassed it, and
 * onUpdateTimer keeps the help on the control in use. commit compares a dump of the shelf with
 * m_committedRecord to see whether a write is needed. silentClose and stopWizard both end in
 * close, which saves the page and commits before it unloads the windows.
 */
#include "wizard/CPersonalInfoController.h"

#include "model/careerdata/CJobSearchSituationPersister.h"
#include "model/careerdata/CPersonalInfo.h"
#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/CareerLogLayout.h"
#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "controls/GForms.h"
#include "controls/IAction.h"
#include "controls/UImageBox.h"
#include "core/CException.h"
#include "core/CString.h"
#include "core/CStringList.h"
#include "core/ErrorGuard.h"
#include "core/GSafeFile.h"
#include "core/GString.h"
#include "services/GPlainBox.h"
#include "services/GUtil.h"
#include "wizard/CPersonalInfoPageBase.h"
#include "wizard/CSimpleHelp.h"
#include "wizard/CVRepeatableFieldNavigator.h"
#include "wizard/CWizard.h"
#include "wizard/GFieldControls.h"
#include "wizard/GHelp.h"
#include "wizard/GPersonalInfoPages.h"
#include "wizard/GWizardController.h"
#include "wizard/IHelpWindow.h"
#include "wizard/IPersonalInfoPage.h"
#include "wizard/IWizardPage.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

namespace {
constexpr const char* kCPersonalInfoControllerModule = "CPersonalInfoController";
const QLatin1String kCrLf("\r\n");
} // namespace

CPersonalInfoController::CPersonalInfoController() = default;

CPersonalInfoController::~CPersonalInfoController()
{
    // The help was created with a raw pointer to the wizard, so it is unloaded and released while
    // the wizard is still held.
    unloadHelp();
    m_help.reset();
    m_wizard.reset();
}

void CPersonalInfoController::Create(CPersonalInfo* careerLog, const QVariantList& rPages)
{
    guarded(kCPersonalInfoControllerModule, "Create", [&] {
        m_careerLog = careerLog;
        // The baseline for commit is taken before the pages are added, so whatever they change on
        // the shelf counts as a change of this run.
        m_committedRecord = careerLog && careerLog->DB() ? careerLog->DB()->dump(CareerLogShelf::Stored) : QString();
        m_pages = rPages;
        m_wizard = std::make_shared<CWizard>();
        // shared_from_this throws std::bad_weak_ptr unless a shared_ptr already owns the
        // controller, so Create cannot be called on a stack object or from the constructor.
        m_wizard->Create(GString::rcString(5001), GString::rcString(5003), GString::rcString(5004),
                         GString::rcString(5006), GString::rcString(5017), GString::rcString(2001),
                         GString::rcString(2014), 116, shared_from_this());
        m_wizard->setAutoCenterOnResize(false);
        m_wizard->setPageSize(CPersonalInfoPageBase::frameSize());
        GUtil::toUpperCenterWorkArea(m_wizard->form());
        m_help = GHelp::makeAdvancedHelp();
        if (m_help)
            m_help->Create(m_wizard.get());
        GWizardController::addPages(m_wizard, GPersonalInfoPages::resolve(rPages));
    });
}

// ---- Field helpers

QString CPersonalInfoController::getNonRepField(int lTag) const
{
    return guarded(kCPersonalInfoControllerModule, "getNonRepField", QString(), [&] {
        if (!m_careerLog || !m_careerLog->DB())
            return QString();
        const auto field = m_careerLog->DB()->getField(lTag, CareerLogShelf::Stored, crlfCrLf);
        return field ? field->Text() : QString();
    });
}

QString CPersonalInfoController::getNonRepSubField(int lTag, const QString& sSubfield) const
{
    // Cuts the subfield out of the text getNonRepField returns, so it too sees the first
    // occurrence only, with CR LF breaks.
    return guarded(kCPersonalInfoControllerModule, "getNonRepSubField", QString(),
                   [&] { return CString(getNonRepField(lTag)).SubField(sSubfield); });
}

std::shared_ptr<CStringList> CPersonalInfoController::getSimpleRepField(int lTag) const
{
    // Stands in when there is no database or no list, so callers can walk the result without a
    // null check.
    auto empty = std::make_shared<CStringList>();
    return guarded(kCPersonalInfoControllerModule, "getSimpleRepField", empty, [&] {
        if (!m_careerLog || !m_careerLog->DB())
            return empty;
        const auto list = m_careerLog->DB()->getFields(lTag, CareerLogShelf::Stored, crlfCrLf);
        return list ? list : empty;
    });
}

void CPersonalInfoController::SaveNonRepField(int lTag, const QString& sContents)
{
    guarded(kCPersonalInfoControllerModule, "SaveNonRepField", [&] {
        if (m_careerLog && m_careerLog->DB())
            m_careerLog->DB()->setField(sContents, lTag, CareerLogShelf::Stored);
    });
}

void CPersonalInfoController::saveSimpleRepField(const QString& sOccs, int lTag)
{
    guarded(kCPersonalInfoControllerModule, "saveSimpleRepField", [&] {
        if (!m_careerLog || !m_careerLog->DB())
            return;
        CStringList lines;
        // The split keeps empty parts: "a", CR LF, CR LF, "b" gives three lines, and an empty text
        // gives one empty line. A lone LF does not separate.
        for (const QString& line : sOccs.split(kCrLf))
            lines.Add(line);
        m_careerLog->DB()->setFields(lines, lTag, true, CareerLogShelf::Stored);
    });
}

void CPersonalInfoController::saveBooleanField(int lTag, bool fValue)
{
    guarded(kCPersonalInfoControllerModule, "saveBooleanField",
            [&] { SaveNonRepField(lTag, fValue ? QString(CareerLogBool::True) : QString(CareerLogBool::False)); });
}

bool CPersonalInfoController::setOptionButton(int lTag) const
{
    return guarded(kCPersonalInfoControllerModule, "setOptionButton", false, [&] {
        if (!m_careerLog || !m_careerLog->DB())
            return false;
        // Read as stored, without line-break conversion, because the text must equal the True
        // constant exactly; an absent field or any other text gives false.
        const auto field = m_careerLog->DB()->getField(lTag, CareerLogShelf::Stored, crlfAsStored);
        return field && field->Text() == CareerLogBool::True;
    });
}

void CPersonalInfoController::ActivatePictureBox(UImageBox* rPicture, int lOldResId)
{
    guarded(kCPersonalInfoControllerModule, "ActivatePictureBox", [&] {
        // The number last loaded is kept as a property on the picture, so repeated edits in a
        // section do not reload it. With 120 the property becomes 140, and a second call with 120
        // does nothing.
        if (rPicture && rPicture->property("activeResId").toInt() != lOldResId + 20) {
            rPicture->setProperty("activeResId", lOldResId + 20);
            rPicture->loadImageFromRes(lOldResId + 20);
        }
    });
}

// Expects the active number, not the plain one: 140 brings back 120. Recording 120 in the property
// is what lets the next ActivatePictureBox load 140 again.
void CPersonalInfoController::DeactivatePictureBox(UImageBox* rPicture, int lOldResId)
{
    guarded(kCPersonalInfoControllerModule, "DeactivatePictureBox", [&] {
        if (rPicture) {
            rPicture->setProperty("activeResId", lOldResId - 20);
            rPicture->loadImageFromRes(lOldResId - 20);
        }
    });
}

void CPersonalInfoController::processChange(CVRepeatableFieldNavigator* rNav, UImageBox* rImage, int lResId)
{
    guarded(kCPersonalInfoControllerModule, "processChange", [&] {
        if (rNav && rNav->State() == 5)
            rNav->CreateFirst();
        ActivatePictureBox(rImage, lResId);
    });
}

void CPersonalInfoController::saveAchievements(const QString& sRawText, const QList<QWidget*>& vTxtBoxes)
{
    guarded(kCPersonalInfoControllerModule, "saveAchievements", [&] {
        if (vTxtBoxes.isEmpty())
            return;
        // A text of nothing but white space empties the boxes instead of spreading blank lines
        // over them.
        if (sRawText.trimmed().isEmpty()) {
            for (QWidget* box : vTxtBoxes)
                GFieldControls::setText(box, QString());
            return;
        }
        const QStringList lines = sRawText.split(kCrLf);
        for (int i = 0; i < vTxtBoxes.size(); ++i)
            GFieldControls::setText(vTxtBoxes[i], i < lines.size() ? lines[i] : QString());
        // With three boxes and the lines a, b, c, d, e, the loop fills a, b and c, and the last
        // box then becomes "c d e", so no line is lost.
        if (lines.size() > vTxtBoxes.size()) {
            QWidget* last = vTxtBoxes.back();
            GFieldControls::setText(last, GFieldControls::text(last) + QLatin1Char(' ')
                                              + lines.mid(vTxtBoxes.size()).join(QLatin1Char(' ')));
        }
    });
}

void CPersonalInfoController::showAchievements(QWidget* target, const QList<QWidget*>& vTxtBoxes)
{
    guarded(kCPersonalInfoControllerModule, "showAchievements", [&] {
        QStringList texts;
        for (QWidget* box : vTxtBoxes) {
            const QString text = GFieldControls::text(box);
            // Empty boxes are left out, which closes gaps: "A", "" and "C" become two lines, not
            // three.
            if (!text.isEmpty())
                texts.append(text);
        }
        GFieldControls::setText(target, texts.join(kCrLf).trimmed());
    });
}

// Appends a sample with one space between: "Led team" and " of five " give "Led team of five". An
// old text that already ends in white space gets no further space, and with an empty old text the
// sample comes back untrimmed.
QString CPersonalInfoController::formatSamples(const QString& OldText, const QString& newSampleText)
{
    if (OldText.isEmpty())
        return newSampleText;
    QString text = OldText;
    if (!text.back().isSpace())
        text += QLatin1Char(' ');
    return (text + newSampleText.trimmed()).trimmed();
}

int CPersonalInfoController::JobSearchSituation() const
{
    return guarded(kCPersonalInfoControllerModule, "JobSearchSituation", int(jssLongConsistentHistory), [&] {
        // An override wins over the stored situation; -1 stands for none.
        if (m_situationOverride >= 0)
            return m_situationOverride;
        CJobSearchSituationPersister persister;
        persister.Create(m_careerLog ? m_careerLog->DB() : nullptr);
        return persister.JobSearchSituation();
    });
}

void CPersonalInfoController::setJobSearchSituationOverride(int situation)
{
    // A value outside the known range clears the override, so JobSearchSituation goes back to the
    // stored one.
    m_situationOverride = situation >= jssFirstJob && situation <= jssUnrelatedExperience ? situation : -1;
}

// ---- The wizard's run

void CPersonalInfoController::beforeUILoad()
{
    guarded(kCPersonalInfoControllerModule, "IWizardController_beforeUILoad", [&] {
        // The number is the form's QWidget pointer, not a native window handle; close and
        // onTerminate set it back to 0.
        if (m_wizard)
            m_hWnd = qintptr(m_wizard->form());
    });
}

QString CPersonalInfoController::storedRecord() const
{
    return m_careerLog->DB()->dump(CareerLogShelf::Stored);
}

// Without a career log or database there is nothing to write, which counts as success. So after a
// false answer the callers may use DB() without checking it again.
bool CPersonalInfoController::commit()
{
    if (!m_careerLog || !m_careerLog->DB())
        return true;
    const QString record = storedRecord();
    if (record == m_committedRecord)
        return true;
    // Named by the page being left, should a stopped run leave it unwritten.
    QString title;
    if (m_wizard && m_wizard->CurrentStep() >= 1)
        if (const auto page = m_wizard->Page(m_wizard->CurrentStep()))
            title = page->Title();
    if (!m_careerLog->DB()->commitPage(title))
        return false;
    // Moved on only after a successful write; after a failure the record still differs, so the
    // next commit tries again.
    m_committedRecord = record;
    return true;
}

bool CPersonalInfoController::commitOrTell()
{
    if (commit())
        return true;
    GPlainBox::show(QStringLiteral("CPersonalInfoController.commit"), GPlainBox::Icon::Critical, GString::rcString(8700),
                    GString::rcString(48412).arg(m_careerLog->DB()->CommitFailure(),
                                                 GSafeFile::adviceFor(m_careerLog->DB()->CommitFailure())),
                    m_wizard ? m_wizard->form() : nullptr);
    return false;
}

bool CPersonalInfoController::commitStep()
{
    // The result is kept for afterStep, which writes only when this step has not been committed
    // here.
    m_stepCommitted = guarded(kCPersonalInfoControllerModule, "commitStep", false, [&] { return commitOrTell(); });
    return m_stepCommitted;
}

bool CPersonalInfoController::commitBeforeClosing()
{
    if (commit())
        return true;
    const QString text = GString::rcString(48413).arg(m_careerLog->DB()->CommitFailure());
    if (GPlainBox::askYesNo(QStringLiteral("CPersonalInfoController.close"), GPlainBox::Icon::Warning,
                            GString::rcString(8700), text, EDefaultAnswer::No, m_wizard ? m_wizard->form() : nullptr)
        != 6)
        return false;
    // Once the values are dropped, the baseline is read again from the reverted shelf. The commit
    // in onTerminate then finds no difference and does not try the failed write a second time.
    m_careerLog->DB()->Revert();
    m_committedRecord = storedRecord();
    return true;
}

void CPersonalInfoController::afterStep()
{
    guarded(kCPersonalInfoControllerModule, "IWizardController_afterStep", [&] {
        // Written as the page was left, unless the step did not pass through it.
        if (!m_stepCommitted)
            commit();
        // Cleared after each step, so that one commitStep never vouches for a later step.
        m_stepCommitted = false;
    });
}

void CPersonalInfoController::onRequestHelp()
{
    const auto keepAlive = shared_from_this();
    guarded(kCPersonalInfoControllerModule, "IWizardController_onRequestHelp", [&] {
        if (!m_help)
            return;
        m_help->Display();
        raiseBeforeRedisplayingHelpWindow(m_help);
    });
}

void CPersonalInfoController::updateHelp(int helpTopic)
{
    guarded(kCPersonalInfoControllerModule, "IWizardController_updateHelp", [&] {
        if (m_help)
            m_help->showHelp(helpTopic);
    });
}

// Before the last page a cancel closes the wizard at once; on the last page the current version
// decides whether it closes. True comes back only from a last-page close that the user did not
// stop.
bool CPersonalInfoController::OnCancel()
{
    const auto keepAlive = shared_from_this();
    // Read before closing, since the error text below needs the step at which the cancel began.
    const int step = m_wizard ? m_wizard->CurrentStep() : 0;
    try {
        if (!m_wizard || !m_wizard->IsLastStep()) {
            silentClose();
            return false;
        }
        const auto version = GVersion::Current();
        if (!version || version->OnPersonalInfoLastPageCancel()) {
            silentClose();
            // silentClose returns nothing, so a refused close is known only through
            // m_closeRefused.
            return !m_closeRefused;
        }
        return false;
    } catch (const CException& e) {
        try {
            // Thrown again only to add the step number to the description; the inner handler
            // reports it at once and nothing leaves this method.
            throw CException(e.number(), e.source(),
                             e.description() + QStringLiteral(" CurrentStep: ") + QString::number(step));
        } catch (...) {
            ErrorGuard::reportCurrentException(kCPersonalInfoControllerModule, "IWizardController_OnCancel");
        }
        return false;
    } catch (...) {
        ErrorGuard::reportCurrentException(kCPersonalInfoControllerModule, "IWizardController_OnCancel");
        return false;
    }
}

void CPersonalInfoController::onTerminate()
{
    guarded(kCPersonalInfoControllerModule, "IWizardController_onTerminate", [&] {
        commit();
        unloadHelp();
        m_hWnd = 0;
    });
}

void CPersonalInfoController::onUpdateTimer()
{
    try {
        // Steps count from 1; below that no page is shown and there is no control to follow.
        if (!m_wizard || m_wizard->CurrentStep() < 1)
            return;
        const auto page = m_wizard->Page(m_wizard->CurrentStep());
        QWidget* form = page ? page->Form() : nullptr;
        if (!form)
            return;
        QWidget* control = GHelp::controlInUse(form);
        // The help shows the advice of this control's writing checks, if they fail.
        if (m_help)
            m_help->setControlInUse(control);
        const int topic = GHelp::topicOf(control);
        // A control without a topic of its own leaves the help on the topic it already shows.
        if (topic > 0)
            updateHelp(topic);
    } catch (...) {
    }
}

void CPersonalInfoController::startWizard()
{
    const auto keepAlive = shared_from_this();
    guarded(kCPersonalInfoControllerModule, "IWizardController_startWizard", [&] {
        if (!m_wizard)
            return;
        // Start comes before the form is placed and before the help is attached to it.
        m_wizard->Start();
        QWidget* form = m_wizard->form();
        if (!form)
            return;
        m_hWnd = qintptr(form);
        GUtil::toUpperCenterWorkArea(form);
        if (m_help)
            m_help->attach(form, 2);
    });
}

void CPersonalInfoController::focusField(int tag)
{
    guarded(kCPersonalInfoControllerModule, "focusField", [&] {
        if (!m_wizard || m_wizard->CurrentStep() < 1)
            return;
        if (const auto page = std::dynamic_pointer_cast<CPersonalInfoPageBase>(m_wizard->Page(m_wizard->CurrentStep())))
            page->focusField(tag);
    });
}

void CPersonalInfoController::saveCurrentPage()
{
    if (!m_wizard || m_wizard->CurrentStep() < 1)
        return;
    // A page that is not an IPersonalInfoPage has nothing to put on the shelf and is passed over.
    if (const auto page = std::dynamic_pointer_cast<IPersonalInfoPage>(m_wizard->Page(m_wizard->CurrentStep())))
        page->saveToShelf();
}

void CPersonalInfoController::unloadHelp()
{
    // Only a CSimpleHelp needs this; a null or other help window fails the cast. close,
    // onTerminate and the destructor each call it, so it can run more than once on the same
    // window.
    if (auto* help = dynamic_cast<CSimpleHelp*>(m_help.get())) {
        help->Zap();
        help->unload();
    }
}

// Shared end of silentClose, which tells the listeners, and stopWizard, which runs an action
// instead. The order matters: the page reaches the shelf before the commit, and action and
// listeners run only once the commit is settled, with the windows still loaded.
void CPersonalInfoController::close(const std::shared_ptr<IAction>& afterAction, bool tell)
{
    // The action or a listener may release the last outside reference; this one keeps the members
    // valid to the end of the method.
    const auto keepAlive = shared_from_this();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();
    try {
        saveCurrentPage();
        // A refusal leaves the windows, the help and m_hWnd as they are, so the user can go on
        // editing.
        m_closeRefused = !commitBeforeClosing();
        if (m_closeRefused) {
            QApplication::restoreOverrideCursor();
            return;
        }
        if (afterAction)
            afterAction->exe();
        if (tell)
            raisePersonalInfoChanged(true);
    } catch (...) {
        // Qt stacks override cursors, so each way out must restore exactly one or the wait cursor
        // stays. The exception goes on to the guard in silentClose or stopWizard.
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    unloadHelp();
    if (m_wizard)
        m_wizard->unload();
    m_hWnd = 0;
}

void CPersonalInfoController::silentClose()
{
    guarded(kCPersonalInfoControllerModule, "silentClose", [&] { close(nullptr, true); });
}

void CPersonalInfoController::stopWizard(const std::shared_ptr<IAction>& AfterAction)
{
    guarded(kCPersonalInfoControllerModule, "IWizardController_stopWizard", [&] { close(AfterAction, false); });
}

void CPersonalInfoController::raisePersonalInfoChanged(bool fSaved)
{
    // A listener may let go of the controller while the event is still being raised.
    const auto keepAlive = shared_from_this();
    PersonalInfoChanged.raise(fSaved);
}

void CPersonalInfoController::raiseBeforeRedisplayingHelpWindow(const ObjectRef& aHelpWindow)
{
    const auto keepAlive = shared_from_this();
    beforeRedisplayingHelpWindow.raise(aHelpWindow);
}
