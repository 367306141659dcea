#include "shell/CAppViewObservers.h"

void CAppViewObservers::Add(const std::shared_ptr<IAppViewObserver>& item, const QString& key)
{
    if (item)
        m_items.push_back({key, item});
}

void CAppViewObservers::Remove(int index)
{
    if (Exists(index))
        m_items.erase(m_items.begin() + (index - 1));
}

std::shared_ptr<IAppViewObserver> CAppViewObservers::Item(int index) const
{
    return Exists(index) ? m_items[static_cast<size_t>(index - 1)].observer.lock() : nullptr;
}

bool CAppViewObservers::Exists(int index) const { return index >= 1 && index <= Count(); }

void CAppViewObservers::viewStateChanged(qint32 oldState, qint32 newState)
{
    const auto items = m_items;
    for (const Entry& e : items) {
        try {
            if (auto observer = e.observer.lock())
                observer->viewStateChanged(oldState, newState);
        } catch (...) {
        }
    }
}
