#pragma once

#include "core/IValuePresenter.h"

#include <QList>
#include <QMetaObject>
#include <memory>

class CAppModel;
class CMap;
class IAppView;
class RibbonBar;
class ResumeCombo;

// Builds the ribbon of the sibling product's window (two tabs, their groups, the
// application menu, the status pane, the résumé list) and runs its commands by id.
class CRibbonBarPresenter : public IValuePresenter {
public:
    ~CRibbonBarPresenter() override;

    void Create(const ObjectRef& aView) override;
    void displayThis(const ObjectRef& aModel) override;
    void beforeChange(IValueModel&) override {}
    void Changed(IValueModel&) override;

    void setStatusBarMessage(const QString& text);
    // The command of the id, or the start page when the first tab is selected.
    void execute(int id);

private:
    void initResumeCombo();
    void initRibbonBar();
    void guiUpdate();

    std::shared_ptr<IAppView> m_view;
    std::weak_ptr<CAppModel> m_model;
    RibbonBar* m_ribbon = nullptr;
    ResumeCombo* m_resumeCombo = nullptr;
    std::shared_ptr<CMap> m_actions;
    QList<QMetaObject::Connection> m_connections;
    bool m_initialized = false;
};
