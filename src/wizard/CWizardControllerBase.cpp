#include "wizard/CWizardControllerBase.h"

#include "controls/IWindowLeaf.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "services/GUtil.h"
#include "wizard/CWizard.h"
#include "wizard/GHelp.h"
#include "wizard/GWizardController.h"
#include "wizard/IHelpWindow.h"

#include <QWidget>

void CWizardControllerBase::makeWizard(int decorationId, qint32 decorationPicture,
                                       const std::shared_ptr<IWizardController>& self)
{
    m_wizard = std::make_shared<CWizard>();
    m_wizard->Create(GString::rcString(5001), GString::rcString(5003), GString::rcString(5004),
                     GString::rcString(5006), GString::rcString(5002), GString::rcString(2001),
                     GString::rcString(decorationId), decorationPicture, self);
    GUtil::toUpperCenterWorkArea(m_wizard->form());
    m_help = GHelp::makeSimpleHelp();
    m_help->Create(m_wizard.get());
}

void CWizardControllerBase::startPages(const QVariantList& pages)
{
    GWizardController::addPages(m_wizard, pages);
    m_wizard->Start();
}

void CWizardControllerBase::bringToFront()
{
    guarded(m_module, "bringToFront", [&] {
        if (!m_wizard || !m_wizard->isLoaded())
            return;
        QWidget* form = m_wizard->form();
        form->show();
        form->raise();
        form->activateWindow();
    });
}

void CWizardControllerBase::beforeUILoad()
{
    guarded(m_module, "IWizardController_beforeUILoad", [&] {
        if (m_wizard)
            m_hWndWizard = qintptr(m_wizard->form()->winId());
    });
}

void CWizardControllerBase::onRequestHelp()
{
    guarded(m_module, "IWizardController_onRequestHelp", [&] {
        if (!m_help)
            return;
        m_help->Display();
        helpRedisplayed();
    });
}

void CWizardControllerBase::updateHelp(int helpTopic)
{
    guarded(m_module, "IWizardController_updateHelp", [&] {
        if (m_help)
            m_help->showHelp(helpTopic);
    });
}

void CWizardControllerBase::onUpdateTimer()
{
    guarded(m_module, "IWizardController_onUpdateTimer", [&] {
        const int topic = m_wizard ? GWizardController::focusedHelpTopic(*m_wizard) : 0;
        if (topic > 0)
            updateHelp(topic);
    });
}

void CWizardControllerBase::closeWindows()
{
    if (m_help) {
        m_help->Zap();
        if (auto* leaf = dynamic_cast<IWindowLeaf*>(m_help.get()))
            if (QWidget* window = leaf->LeafWindow())
                window->close();
    }
    if (m_wizard && m_wizard->isLoaded())
        m_wizard->form()->hide();
}
