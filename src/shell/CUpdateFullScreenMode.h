#pragma once

#include "controls/IAction.h"

#include <QPointer>
#include <memory>

// Keeps a control usable only in the mode it serves: mode 0 while the main
// window is in full-screen mode, mode 1 while it is not.
class CUpdateFullScreenMode : public IAction {
public:
    // An array (control, mode); the main presenter is taken from the edition.
    void Create(const QVariant& vArgs) override;
    void exe() override;

private:
    QPointer<QObject> m_control;
    qint32 m_mode = 0;
    std::weak_ptr<IObject> m_presenter;
};
