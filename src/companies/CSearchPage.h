#pragma once

#include "wizard/IWizardPage.h"

#include <QPointer>
#include <QString>
#include <memory>

class CSearchController;
class QLabel;
class QWidget;

// What the four pages of the company-search wizard share: the controller
// (held weakly: it owns the wizard, which owns the pages), a form of 7155 x
// 4260 twips loaded on the first request, the title at the top left and, on
// the first three pages, the count of companies at the top right.
class CSearchPage : public IWizardPage {
public:
    ~CSearchPage() override;

    void beforePageShow(CWizard*, int) override {}
    void afterPageShow(CWizard*) override {}
    bool beforePageHide(CWizard*, int) override { return true; }
    void Create(const std::shared_ptr<IWizardController>& rController) override;
    void updateController() override {}
    // Empty: the wizard's heading shows only the step counter.
    QString Title() const override { return {}; }
    QWidget* Form() override;

    QLabel* countLabel() const { return m_count; }

protected:
    std::shared_ptr<CSearchController> controller() const { return m_controller.lock(); }
    // Builds the page's controls below the title row.
    virtual void initGUI(QWidget* form) = 0;
    virtual void afterCreate() {}
    virtual int titleId() const = 0;
    virtual bool hasCount() const { return true; }
    void setCount(const QString& text);
    // Message 7100 when the filters leave no company; the page stays.
    void refuseEmpty();

    // The wait pointer while it lives.
    struct Busy {
        Busy();
        ~Busy();
    };

private:
    std::weak_ptr<CSearchController> m_controller;
    QPointer<QWidget> m_form;
    QLabel* m_count = nullptr;
};
