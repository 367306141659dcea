#pragma once

#include "dispatch/EDispatchType.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class CPersonalInfoComposite;
class ICompanies;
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

signals:
    void NewDispatchFinished(const CNewDispatchData& data);
    void beforeRedisplayingHelpWindow(QObject* aHelpWindow);
};

// Where the wizard's controller comes from: the wizard registers its maker; until
// one is registered no wizard starts.
namespace GNewDispatchWizard {
using Factory = std::function<std::unique_ptr<INewDispatchController>()>;
void setFactory(Factory factory);
std::unique_ptr<INewDispatchController> make();
} // namespace GNewDispatchWizard
