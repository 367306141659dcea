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
// 4260 twips loaded on the first request, the title in the wizard's heading
// and, on the first three pages, the count of companies at the top right.
class CSearchPage : public IWizardPage {
public:
    ~CSearchPage() override;

    void beforePageShow(CWizard*, int) override {}
    void afterPageShow(CWizard*) override {}
    bool beforePageHide(CWizard*, int) override { return true; }
    void Create(const std::shared_ptr<IWizardController>& rController) override;
    void updateController() override {}
    // The page's title, in the wizard's heading after the step ("Paso 1 de 4: ..."),
    // as in the other wizards.
    QString Title() const override;
    QWidget* Form() override;

    QLabel* countLabel() const { return m_count; }

protected:
    std::shared_ptr<CSearchController> controller() const { return m_controller.lock(); }
    // Builds the page's controls below the title row.
    virtual void initGUI(QWidget* form) = 0;
    virtual void afterCreate() {}
    virtual int titleId() const = 0;
    virtual bool hasCount() const { return true; }
    // A page may also show a headline of its own at its top left.
    virtual int headlineId() const { return 0; }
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
