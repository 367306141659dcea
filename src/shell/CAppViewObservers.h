#pragma once

#include "shell/IAppViewObserver.h"

#include <QString>
#include <memory>
#include <vector>

// The main window's view observers in the order they were added, held weakly
// (the presenter observes the window that it holds). One failing observer does
// not stop the others.
class CAppViewObservers : public IAppViewObserver {
public:
    void Add(const std::shared_ptr<IAppViewObserver>& item, const QString& key = QString());
    // By 1-based position.
    void Remove(int index);
    std::shared_ptr<IAppViewObserver> Item(int index) const;
    bool Exists(int index) const;
    int Count() const { return static_cast<int>(m_items.size()); }
    void Clear() { m_items.clear(); }

    void viewStateChanged(qint32 oldState, qint32 newState) override;

private:
    struct Entry {
        QString key;
        std::weak_ptr<IAppViewObserver> observer;
    };
    std::vector<Entry> m_items;
};
