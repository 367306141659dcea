#pragma once

#include "core/GVariant.h"

#include <QString>
#include <memory>

class CPanelsPresenter;

// The main window as every other part drives it: the view state, status and
// pop-up texts, full-screen mode and the panel registry.
class IAppPresenter : public virtual IObject {
public:
    // Closes the main window.
    virtual void shutdown() = 0;
    virtual qint32 State() = 0;
    virtual void setState(qint32 value) = 0;
    virtual void setStatusBarMessage(const QString& text) = 0;
    virtual std::shared_ptr<CPanelsPresenter> StatePanelPresenter() = 0;
    virtual bool FullScreenMode() = 0;
    virtual void setFullScreenMode(bool value) = 0;
    virtual ObjectRef CoverLetterPresenter() = 0;
    virtual void setCoverLetterPresenter(const ObjectRef& value) = 0;
    virtual ObjectRef ResumePresenter() = 0;
    virtual void setResumePresenter(const ObjectRef& value) = 0;
    // The same object as StatePanelPresenter.
    virtual std::shared_ptr<CPanelsPresenter> PanelsPresenter() = 0;
    virtual void setPopupMessage(const QString& text) = 0;
};
