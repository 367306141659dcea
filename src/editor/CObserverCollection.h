#pragma once

#include "core/CKeyedList.h"

#include <QVariant>
#include <memory>
#include <vector>

// An ordered collection of observers, each with an optional text key, reached
// by position (from 1) or key. Iteration is in the order of adding.
template <class T>
class CObserverCollection {
public:
    explicit CObserverCollection(const char* module) : m_list(module) {}

    void Add(const std::shared_ptr<T>& observer, const QVariant& key = {}) { m_list.add(observer, key); }
    void Remove(const QVariant& index) { m_list.remove(index); }
    // No object when there is none at that position or key.
    std::shared_ptr<T> Item(const QVariant& index) const { return m_list.item(index); }
    bool Exists(const QVariant& index) const { return m_list.Count() > 0 && m_list.find(index) >= 0; }
    int Count() const { return m_list.Count(); }
    void Clear() { m_list.clear(); }
    std::vector<std::shared_ptr<T>> items() const { return m_list.items(); }

private:
    CKeyedList<std::shared_ptr<T>> m_list;
};
