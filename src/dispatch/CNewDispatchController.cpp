#include "dispatch/CNewDispatchController.h"

#include "model/careerdata/CIsisPointers.h"
#include "model/careerdata/CPersonalInfo.h"
#include "model/careerdata/CPersonalInfoComposite.h"
#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/CareerLogLayout.h"
#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "controls/IWindowLeaf.h"
#include "core/CSet.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "dispatch/CNewDispatchData.h"
#include "services/CCareerLogDirSwitcher.h"
#include "services/CCompanies.h"
#include "services/CHits.h"
#include "services/GApp.h"
#include "services/GFileSystem.h"
#include "services/GPlainBox.h"
#include "services/GUtil.h"
#include "wizard/CWizard.h"
#include "wizard/GHelp.h"
#include "wizard/GWizardController.h"
#include "wizard/IHelpWindow.h"
#include "wizard/IWizardPage.h"

#include <QApplication>
#include <QWidget>

namespace {

const char* const kCNewDispatchControllerModule = "CNewDispatchController";

void warn(const char* kind, int stringId)
{
    GPlainBox::show(QString::fromLatin1(kind), GPlainBox::Icon::Warning, GString::rcString(8700),
                    GString::rcString(stringId));
}

} // namespace

CNewDispatchController::CNewDispatchController()
    : CWizardControllerBase(kCNewDispatchControllerModule), m_selectedPointers(std::make_shared<CIsisPointers>())
{
}

CNewDispatchController::~CNewDispatchController() = default;

void CNewDispatchController::Create(const std::shared_ptr<CPersonalInfoComposite>& careerLog, EDispatchType eType,
                                    const std::shared_ptr<ICompanies>& rHits, int eJss)
{
    Create(careerLog ? careerLog->getActive() : std::shared_ptr<CPersonalInfo>(), eType, rHits, eJss);
}

void CNewDispatchController::Create(const std::shared_ptr<CPersonalInfo>& careerLog, EDispatchType eType,
                                    const std::shared_ptr<ICompanies>& rCompanies, int eJss)
{
    guarded(kCNewDispatchControllerModule, "Create", [&] {
        CCareerLogDirSwitcher inCareerLogFolder;
        m_type = eType;
        m_companies = rCompanies ? rCompanies : std::make_shared<CHits>();
        m_jss = eJss;
        m_careerLog = careerLog;
        const int decoration = eType == dtAnswerToPost ? 2012 : eType == dtDirectSolicitation ? 2013 : 2015;
        makeWizard(decoration, 170, shared_from_this());
        m_wizard->setAutoCenterOnResize(false);
        QVariantList pages;
        if (const auto edition = GVersion::Current()) {
            switch (eType) {
            case dtDatabase: pages = edition->getPagesForNormalDispatch(); break;
            case dtAnswerToPost: pages = edition->getPagesForAnswerToPost(); break;
            case dtDirectSolicitation: pages = edition->getPagesForDirectSolicitation(); break;
            case dtQuick: pages = edition->getPagesForQuickDispatch(); break;
            case dtNone: pages = edition->getPagesForNullDispatch(); break;
            case dtSingleExternal: pages = edition->getPagesForSingleExternalCompany(); break;
            case dtExternalWantAd: pages = edition->getPagesForExternalWantAdd(); break;
            default: break;
            }
        }
        startPages(pages);
        GUtil::toUpperCenterWorkArea(m_wizard->form());
    });
}

std::shared_ptr<IWindowLeaf> CNewDispatchController::WizardLeaf() const { return m_wizard; }

std::shared_ptr<IWindowLeaf> CNewDispatchController::HelpLeaf() const
{
    return std::dynamic_pointer_cast<IWindowLeaf>(m_help);
}

int CNewDispatchController::NumOfCompanies() const
{
    return guarded(kCNewDispatchControllerModule, "NumOfCompanies", 0, [&] { return m_companies ? m_companies->Count() : 0; });
}

void CNewDispatchController::setSelectedPointers(const std::shared_ptr<CIsisPointers>& value)
{
    m_selectedPointers = value ? value : std::make_shared<CIsisPointers>();
}

void CNewDispatchController::setFreezeWizard(bool value)
{
    guarded(kCNewDispatchControllerModule, "FreezeWizard", [&] {
        if (m_wizard)
            m_wizard->setFrozen(value);
    });
}

// ---- The frame's calls

void CNewDispatchController::afterUILoad()
{
    guarded(kCNewDispatchControllerModule, "IWizardController_afterUILoad", [&] { onWizardUIVisible.raise(this); });
}

bool CNewDispatchController::beforeStep(int) { return true; }

void CNewDispatchController::helpRedisplayed()
{
    emit beforeRedisplayingHelpWindow(this);
}

void CNewDispatchController::startWizard()
{
    guarded(kCNewDispatchControllerModule, "IWizardController_startWizard", [&] {
        if (!m_wizard)
            return;
        m_wizard->Start();
        GUtil::toUpperCenterWorkArea(m_wizard->form());
        if (m_help)
            m_help->attach(m_wizard->form(), 2);
    });
}

void CNewDispatchController::onTerminate()
{
    guarded(kCNewDispatchControllerModule, "IWizardController_onTerminate", [&] {
        m_wizard.reset();
        m_help.reset();
        if (QWidget* main = GNewDispatchWizard::mainWindow())
            main->update();
    });
}

// ---- Cancel and Finish

CNewDispatchData CNewDispatchController::collected(bool fCancel) const
{
    CNewDispatchData d;
    d.Name = m_dispatchName;
    if (const auto hits = std::dynamic_pointer_cast<CHits>(m_companies))
        d.Selection = hits->makeCompaniesInstance();
    else
        d.Selection = std::make_shared<CCompanies>();
    d.DispatchType = m_type;
    d.LabelId = m_labelId;
    d.Resume = m_resumeData;
    d.Cover = m_coverData;
    d.JobTitle = m_jobTitle;
    d.RefCode = m_refCode;
    d.CompanyName = m_companyName;
    d.ContactName = m_contactName;
    d.ContactPosition = m_contactPosition;
    d.Address = m_address;
    d.PostedIn = m_postedIn;
    d.Greeting = m_greeting;
    d.ThemeName = m_themeName;
    d.ThemeKey = m_themeKey;
    d.SelectedPointers = m_selectedPointers;
    d.Cancel = fCancel;
    return d;
}

void CNewDispatchController::showAgain()
{
    if (m_wizard && m_wizard->isLoaded())
        m_wizard->form()->show();
    if (m_help)
        m_help->Display();
    if (QWidget* main = GNewDispatchWizard::mainWindow())
        main->update();
}

bool CNewDispatchController::OnCancel()
{
    const auto keepAlive = shared_from_this();
    return guarded(kCNewDispatchControllerModule, "IWizardController_OnCancel", false, [&] {
        if (!m_wizard)
            return true;
        if (m_wizard->CurrentStep() >= m_wizard->StepCount() && m_wizard->StepCount() > 0)
            return finish();
        const int answer = GPlainBox::askYesNo(QStringLiteral("CNewDispatchController.OnCancel"),
                                               GPlainBox::Icon::Question, GString::rcString(8700),
                                               GString::rcString(7110), EDefaultAnswer::No);
        if (answer != 6) {
            showAgain();
            return false;
        }
        m_hWndWizard = 0;
        closeWindows();
        if (QWidget* main = GNewDispatchWizard::mainWindow())
            main->update();
        zapTempShelves();
        emit NewDispatchFinished(collected(true));
        return true;
    });
}

bool CNewDispatchController::finish()
{
    if (m_dispatchName.isEmpty()) {
        warn("CNewDispatchController.OnCancel", 7118);
        showAgain();
        return false;
    }
    // The one name check every way of naming a dispatch goes through.
    if (!GFileSystem::isValidFileOrFolderName(m_dispatchName)) {
        GFileSystem::reportWrongFileName(m_dispatchName);
        showAgain();
        return false;
    }
    const auto folders = GFileSystem::getFolders(GApp::DispatchPath(), QStringLiteral("*"));
    if (folders && folders->Exists(m_dispatchName)) {
        warn("CNewDispatchController.OnCancel", 7117);
        showAgain();
        return false;
    }
    const qintptr window = m_hWndWizard;
    m_hWndWizard = 0;
    m_commitFailed = false;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        emit NewDispatchFinished(collected(false));
        QApplication::restoreOverrideCursor();
    }
    if (m_commitFailed) {
        // Nothing was made (a full disk, a folder that takes no changes; the person was
        // told): every step keeps what was chosen, and Finish can be pressed again.
        m_hWndWizard = window;
        showAgain();
        return false;
    }
    zapTempShelves();
    closeWindows();
    GNewDispatchWizard::setViewState(24);
    if (QWidget* main = GNewDispatchWizard::mainWindow())
        main->update();
    return true;
}

void CNewDispatchController::zapTempShelves()
{
    guarded(kCNewDispatchControllerModule, "zapTempShelves", [&] {
        if (!m_careerLog || !m_careerLog->DB())
            return;
        m_careerLog->DB()->zapShelf(CareerLogShelf::CoverLetter);
        m_careerLog->DB()->zapShelf(CareerLogShelf::Working);
    });
}
