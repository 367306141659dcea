#pragma once

#include "wizard/IWizardPage.h"

#include <QPointer>
#include <QString>
#include <memory>

class CNewDispatchController;
class QLabel;

// What every page of the new-dispatch wizard shares: the controller it writes
// into (held weakly: the controller owns the wizard, which owns the pages), its
// form of 10170 x 5865 twips on the edition's wizard background, loaded on the
// first request, and a title in Verdana 12 bold.
class CNewDispatchPage : public IWizardPage {
public:
    ~CNewDispatchPage() override;

    void beforePageShow(CWizard*, int) override {}
    void afterPageShow(CWizard*) override {}
    bool beforePageHide(CWizard*, int) override { return true; }
    void Create(const std::shared_ptr<IWizardController>& rController) override;
    void updateController() override {}
    QWidget* Form() override;

    // The tag that names a control's help topic.
    static void setHelpTopic(QWidget* control, int topic);
    // The edition's wizard background colour.
    static QColor backgroundColor();
    static QLabel* makeTitle(const QString& text, QWidget* parent);

protected:
    std::shared_ptr<CNewDispatchController> controller() const { return m_controller.lock(); }
    // Builds the page's controls on its new form.
    virtual void initGUI(QWidget* form) = 0;
    // Called once the controller is known, before the form exists.
    virtual void afterCreate() {}

private:
    std::weak_ptr<CNewDispatchController> m_controller;
    QPointer<QWidget> m_form;
};
