#pragma once

#include "controls/IWindowLeaf.h"
#include "core/GVariant.h"

#include <QPointer>
#include <QSize>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class CWindowTree;
class CWizardForm;
class IWizardController;
class IWizardPage;
class QLabel;
class QPushButton;

// The step window every wizard runs in: an ordered list of pages shown one at a
// time, with Help, Back, Next and Cancel (Finish on the last page), and every
// decision handed to the controller. Positions count from 1. The window itself
// is loaded when first needed and unloaded when the wizard closes; this object
// outlives it.
class CWizard : public virtual IObject, public IWindowLeaf, public std::enable_shared_from_this<CWizard> {
public:
    CWizard();
    ~CWizard() override;

    void Create(const QString& sHelp, const QString& sBack, const QString& sFwd, const QString& sFinish,
                const QString& sCancel, const QString& sCaption, const QString& sDeco, qint32 lDecoPic,
                const std::shared_ptr<IWizardController>& rController);
    // A non-numeric text key that a page has already is ignored.
    void addPage(const std::shared_ptr<IWizardPage>& rPage, const QVariant& vKey);
    // Shows the wizard, at the page of the key when one is given. Runs once.
    void Start(const QVariant& vFirstStepKey = QVariant());
    void jumpTo(const QVariant& vPageKey);
    void cmdCancel_Click();

    std::shared_ptr<IWizardController> Controller() const;
    bool IsLastStep() const { return m_isLastStep; }
    qint32 StepCount() const { return m_stepCount; }
    qint32 CurrentStep() const { return m_currentStep; }
    qint32 LastStep() const { return m_lastStep; }
    QVariant NextStep() const { return m_nextStep; }
    // Redirects the step under way to the page of the key; outside a step it does nothing.
    void setNextStep(const QVariant& vKey);
    bool FinishedLoading() const { return m_finishedLoading; }
    // A number is a position; -1 or an unknown key gives a new null page.
    std::shared_ptr<IWizardPage> Page(const QVariant& vKey) const;
    bool Frozen() const { return m_frozen; }
    void setFrozen(bool value);
    QWidget* wizardPageToForm(const std::shared_ptr<IWizardPage>& rPage) const;
    void transferFocus();
    // Each page opens with its first field focused, so typing goes there at once.
    void focusFirstField();
    bool AutoCenterOnResize() const { return m_autoCenterOnResize; }
    void setAutoCenterOnResize(bool value) { m_autoCenterOnResize = value; }
    // The size every page of this wizard is drawn for (pixels): the frame takes
    // it from the start, so it keeps one size from page to page.
    QSize PageSize() const { return m_pageSize; }
    void setPageSize(const QSize& value) { m_pageSize = value; }

    // The window, loaded on the first request (null once unloaded).
    QWidget* form();
    bool isLoaded() const;
    // Hides and unloads the window (its pages with it).
    void unload();
    // The title line as it stands ("Paso 1 de 9: Cómo empezar").
    QString titleText() const;
    QPushButton* button(const char* name) const;

    void addedToTree(const std::shared_ptr<CWindowTree>& Sender) override;
    void beforeShow(CWindowTree&) override {}
    void afterShow(CWindowTree&) override {}
    void removedFromTree(CWindowTree&) override {}
    QWidget* LeafWindow() override { return form(); }

private:
    friend class CWizardForm;
    struct PageEntry {
        QVariant key;
        std::shared_ptr<IWizardPage> page;
        bool loaded = false;
    };

    int findKey(const QVariant& key) const;
    void load();
    void step(int direction);
    bool changePage(int from, int to);
    void updateWindow();
    void relayout();
    void unloadPages();
    void onTimer();
    void clicked(QPushButton* button);

    QString m_help, m_back, m_fwd, m_finish, m_cancel, m_caption, m_deco;
    qint32 m_decoPic = 0;
    std::weak_ptr<IWizardController> m_controller;
    std::shared_ptr<CWindowTree> m_tree;
    std::vector<PageEntry> m_pages;
    qint32 m_stepCount = -1;
    qint32 m_currentStep = -1;
    QVariant m_nextStep = -1;
    qint32 m_lastStep = -1;
    bool m_isLastStep = false;
    bool m_frozen = false;
    bool m_finishedLoading = false;
    bool m_started = false;
    bool m_busy = false;
    bool m_autoCenterOnResize = true;
    // The largest page shown in this run: the frame only grows, so its buttons
    // stay where the pointer is from one step to the next.
    QSize m_largestPage;
    QSize m_pageSize;
    QPointer<CWizardForm> m_form;
    QPointer<QPushButton> m_focusButton;
};
