#pragma once

#include "model/dispatches/EDispatchType.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class CPersonalInfoComposite;
class ICompanies;
class IWindowLeaf;
class QWidget;
struct CNewDispatchData;

// One run of the new-dispatch wizard as the dispatch drives it: presets, start,
// and the end of the run with everything collected.
class INewDispatchController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Whether its wizard window is showing.
    virtual bool IsRunning() const = 0;
    virtual void bringToFront() = 0;

    virtual void setLabelId(qint32 value) = 0;
    virtual void setJobTitle(const QString& value) = 0;
    virtual void setRefCode(const QString& value) = 0;
    virtual void setPostedIn(const QString& value) = 0;
    virtual void setCompanyName(const QString& value) = 0;
    virtual void setContactName(const QString& value) = 0;
    virtual void setContactPosition(const QString& value) = 0;
    virtual void setGreeting(const QString& value) = 0;
    virtual void setAddress(const QString& value) = 0;

    // rHits: the companies found by the search (database dispatches), else an empty list.
    virtual void Create(const std::shared_ptr<CPersonalInfoComposite>& careerLog, EDispatchType eType,
                        const std::shared_ptr<ICompanies>& rHits, int eJss) = 0;
    virtual void startWizard() = 0;
    // Told from inside NewDispatchFinished when the dispatch could not be made: the
    // run stays open on its last step with everything chosen, to finish again.
    virtual void commitFailed() {}

    // The two windows the main window takes into its window tree while the
    // wizard runs (none before Create).
    virtual std::shared_ptr<IWindowLeaf> WizardLeaf() const { return {}; }
    virtual std::shared_ptr<IWindowLeaf> HelpLeaf() const { return {}; }

signals:
    void NewDispatchFinished(const CNewDispatchData& data);
    // Raised with the controller when Help shows its window again: its HelpLeaf
    // goes back into the window tree.
    void beforeRedisplayingHelpWindow(QObject* aHelpWindow);
};

// Where the wizard's controller comes from: the wizard registers its maker; until
// one is registered no wizard starts.
namespace GNewDispatchWizard {
// Shared: the wizard frame keeps a weak reference to its controller.
using Factory = std::function<std::shared_ptr<INewDispatchController>()>;
void setFactory(Factory factory);
std::shared_ptr<INewDispatchController> make();

// What the wizard asks of the main window, which lives in a layer above it:
// the window itself (for the hourglass and repaints) and its view state.
void setMainWindow(std::function<QWidget*()> window, std::function<void(qint32)> setViewState);
QWidget* mainWindow();
void setViewState(qint32 state);
} // namespace GNewDispatchWizard
