/*
 * Passes each database notification on to a list of observers, and is itself an observer, so a
 * sender can treat the whole group as one. The notification methods only wrap their arguments in a
 * lambda and hand it to toEach, which does the looping and error guarding. Add, Remove and Item
 * share find for turning a position or key into an index.
 */
#include "services/CCompanyDbObservers.h"

#include "core/CException.h"
#include "core/ErrorGuard.h"

namespace {
const QString kSource = QStringLiteral("CCompanyDbObservers");
}

// Numbers are taken as 1-based positions: in a list of two, 2 gives index 1 and 3 gives -1. Other
// values are compared as text keys.
int CCompanyDbObservers::find(const QVariant& VarIndex) const
{
    if (GVariant::isNumber(VarIndex)) {
        const int position = VarIndex.toInt();
        return position >= 1 && position <= Count() ? position - 1 : -1;
    }
    // An empty key matches nothing, so entries added without a key can be reached only by
    // position.
    const QString key = VarIndex.toString();
    for (size_t i = 0; i < m_items.size(); ++i)
        if (!key.isEmpty() && m_items[i].key == key)
            return static_cast<int>(i);
    return -1;
}

void CCompanyDbObservers::Add(const std::shared_ptr<ICompanyDbObserver>& ICoItem, const QString& VarKey)
{
    guarded("CCompanyDbObservers", "Add", [&] {
        // Checked only for a non-empty key, so many observers can go in without one.
        if (!VarKey.isEmpty() && find(VarKey) >= 0)
            raiseError(457, kSource, QStringLiteral("This key is already associated with an element of this collection"));
        m_items.push_back({VarKey, ICoItem});
    });
}

void CCompanyDbObservers::Remove(const QVariant& VarIndex)
{
    guarded("CCompanyDbObservers", "Remove", [&] {
        const int i = find(VarIndex);
        if (i < 0)
            raiseError(5, kSource, QStringLiteral("Invalid procedure call or argument"));
        m_items.erase(m_items.begin() + i);
    });
}

std::shared_ptr<ICompanyDbObserver> CCompanyDbObservers::Item(const QVariant& VarIndex)
{
    return guarded("CCompanyDbObservers", "Item", std::shared_ptr<ICompanyDbObserver>(), [&] {
        const int i = find(VarIndex);
        if (i < 0)
            raiseError(5, kSource, QStringLiteral("Invalid procedure call or argument"));
        return m_items[static_cast<size_t>(i)].observer;
    });
}

QList<std::shared_ptr<ICompanyDbObserver>> CCompanyDbObservers::NewEnum() const
{
    QList<std::shared_ptr<ICompanyDbObserver>> observers;
    for (const Entry& e : m_items)
        observers.append(e.observer);
    return observers;
}

void CCompanyDbObservers::toEach(const char* procedure, const std::function<void(ICompanyDbObserver&)>& call)
{
    guarded("CCompanyDbObservers", procedure, [&] {
        // A copy: an observer may change the collection while it is told.
        const auto observers = NewEnum();
        // The copied pointers keep observers alive for the round: one removed meanwhile is still
        // told, and one added first hears the next notification. Add accepts null entries, which
        // are passed over here.
        for (const auto& observer : observers)
            if (observer)
                call(*observer);
    });
}

void CCompanyDbObservers::FinishedNewSearch(ICompanyDB& rSender)
{
    // Capturing by reference is enough because toEach finishes its calls before returning.
    toEach("ICompanyDbObserver_FinishedNewSearch", [&](ICompanyDbObserver& o) { o.FinishedNewSearch(rSender); });
}

void CCompanyDbObservers::RankingResults(ICompanyDB& rSender)
{
    toEach("ICompanyDbObserver_RankingResults", [&](ICompanyDbObserver& o) { o.RankingResults(rSender); });
}

void CCompanyDbObservers::CompanyChanged(ICompanyDB& rSender)
{
    toEach("ICompanyDbObserver_CompanyChanged", [&](ICompanyDbObserver& o) { o.CompanyChanged(rSender); });
}

void CCompanyDbObservers::HitChanged(ICompanyDB& rSender, bool fSetCurrentHit)
{
    toEach("ICompanyDbObserver_HitChanged",
           [&](ICompanyDbObserver& o) { o.HitChanged(rSender, fSetCurrentHit); });
}

void CCompanyDbObservers::beforeRunningWizard(const std::shared_ptr<IWizardController>& WizardController)
{
    toEach("ICompanyDbObserver_beforeRunningWizard",
           [&](ICompanyDbObserver& o) { o.beforeRunningWizard(WizardController); });
}

void CCompanyDbObservers::beforeRedisplayingHelpWindow(const ObjectRef& aHelpWindow)
{
    toEach("ICompanyDbObserver_beforeRedisplayingHelpWindow",
           [&](ICompanyDbObserver& o) { o.beforeRedisplayingHelpWindow(aHelpWindow); });
}
