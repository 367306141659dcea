#pragma once

#include "services/ICompanyDbObserver.h"

#include <QList>
#include <QString>
#include <functional>
#include <vector>

// Observers of a companies database, each optionally under a text key; every
// notification goes to each of them in the order they were added. A failing
// observer is reported and the ones after it miss that notification.
class CCompanyDbObservers : public ICompanyDbObserver {
public:
    // A key already present is reported and changes nothing.
    void Add(const std::shared_ptr<ICompanyDbObserver>& ICoItem, const QString& VarKey = QString());
    // By 1-based position (a number) or key; one that is not there is reported.
    void Remove(const QVariant& VarIndex);
    std::shared_ptr<ICompanyDbObserver> Item(const QVariant& VarIndex);
    qint32 Count() const { return static_cast<qint32>(m_items.size()); }
    void Clear() { m_items.clear(); }
    QList<std::shared_ptr<ICompanyDbObserver>> NewEnum() const;

    void FinishedNewSearch(ICompanyDB& rSender) override;
    void RankingResults(ICompanyDB& rSender) override;
    void CompanyChanged(ICompanyDB& rSender) override;
    void HitChanged(ICompanyDB& rSender, bool fSetCurrentHit) override;
    void beforeRunningWizard(const std::shared_ptr<IWizardController>& WizardController) override;
    void beforeRedisplayingHelpWindow(const ObjectRef& aHelpWindow) override;

private:
    struct Entry {
        QString key;
        std::shared_ptr<ICompanyDbObserver> observer;
    };
    // 0-based index, or -1.
    int find(const QVariant& VarIndex) const;
    void toEach(const char* procedure, const std::function<void(ICompanyDbObserver&)>& call);

    std::vector<Entry> m_items;
};
