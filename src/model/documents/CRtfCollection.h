#pragma once

#include "core/CException.h"
#include "core/ErrorGuard.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

// What the document model's three collections (rows, cells, paragraphs) share:
// owned elements in order, positions counted from 1, optional unique keys that
// ignore letter case, and a non-owning Parent through which every change marks
// the document as changed. A missing position or key, or a key already used, is
// reported and changes nothing.
template <class T, class Owner>
class CRtfCollection {
public:
    CRtfCollection(Owner* parent, const char* module) : m_parent(parent), m_module(module) {}
    virtual ~CRtfCollection() = default;
    CRtfCollection(const CRtfCollection&) = delete;
    CRtfCollection& operator=(const CRtfCollection&) = delete;

    Owner* Parent() const { return m_parent; }
    qint32 Count() const { return static_cast<qint32>(m_items.size()); }

    // A position (number) or a key (text); no element when missing.
    T* Item(const QVariant& vIndex)
    {
        return guarded(m_module, "Item", static_cast<T*>(nullptr),
                       [&] { return m_items[indexOf(vIndex)].item.get(); });
    }
    T* Item(qint32 position) { return Item(QVariant(position)); }
    T* Item(const QString& key) { return Item(QVariant(key)); }

    // At the end, or before or after the element named by position or key (give one).
    T* Add(const QString& vKey = QString(), const QVariant& Before = QVariant(),
           const QVariant& After = QVariant())
    {
        T* added = guarded(m_module, "Add", static_cast<T*>(nullptr), [&] {
            size_t at = m_items.size();
            if (Before.isValid())
                at = indexOf(Before);
            else if (After.isValid())
                at = indexOf(After) + 1;
            return insertAt(at, vKey);
        });
        finishAdd();
        return added;
    }
    T* AddHead(const QString& vKey = QString())
    {
        T* added = guarded(m_module, "AddHead", static_cast<T*>(nullptr), [&] { return insertAt(0, vKey); });
        finishAdd();
        return added;
    }
    T* AddTail(const QString& vKey = QString())
    {
        T* added = guarded(m_module, "AddTail", static_cast<T*>(nullptr),
                           [&] { return insertAt(m_items.size(), vKey); });
        finishAdd();
        return added;
    }

    void Remove(const QVariant& vIndex)
    {
        guarded(m_module, "Remove", [&] { removeAt(indexOf(vIndex), RemoveKind::Any); });
        notifyChange();
    }
    void RemoveHead()
    {
        guarded(m_module, "RemoveHead", [&] {
            if (!m_items.empty())
                removeAt(0, RemoveKind::Head);
        });
        notifyChange();
    }
    void removeTail()
    {
        guarded(m_module, "removeTail", [&] {
            if (!m_items.empty())
                removeAt(m_items.size() - 1, RemoveKind::Tail);
        });
        notifyChange();
    }
    T* PeekHead() const { return m_items.empty() ? nullptr : m_items.front().item.get(); }
    T* PeekTail() const { return m_items.empty() ? nullptr : m_items.back().item.get(); }

    // NewEnum: the elements in position order (index from 0 here).
    T* at(qint32 index) const { return m_items[static_cast<size_t>(index)].item.get(); }
    // The key of a position (from 1), "" when it has none.
    QString keyAt(qint32 position) const { return m_items[static_cast<size_t>(position - 1)].key; }

    // Hands the collection to another owner: the owner and every element get the new Parent.
    void setParent(Owner* parent)
    {
        m_parent = parent;
        for (auto& e : m_items)
            e.item->setParent(parent);
    }

protected:
    enum class RemoveKind { Any, Head, Tail };
    // Called after every successful add, and after a removal while the removed
    // element still lives (position from 1).
    virtual void afterAdd() {}
    virtual void afterRemove(RemoveKind, qint32 /*position*/, const T& /*removed*/) {}
    void notifyChange()
    {
        if (m_parent)
            m_parent->NotifyChange();
    }

private:
    struct Entry {
        QString key;
        QString foldedKey;
        std::unique_ptr<T> item;
    };

    void finishAdd()
    {
        notifyChange();
    }

    size_t indexOf(const QVariant& vIndex) const
    {
        if (vIndex.typeId() == QMetaType::QString) {
            const QString folded = vIndex.toString().toCaseFolded();
            for (size_t i = 0; i < m_items.size(); ++i)
                if (!m_items[i].foldedKey.isEmpty() && m_items[i].foldedKey == folded)
                    return i;
            raiseError(5, QString::fromLatin1(m_module), QStringLiteral("Invalid procedure call or argument"));
        }
        bool ok = false;
        const qlonglong position = vIndex.toLongLong(&ok);
        if (!ok || position < 1 || position > static_cast<qlonglong>(m_items.size()))
            raiseError(9, QString::fromLatin1(m_module), QStringLiteral("Subscript out of range"));
        return static_cast<size_t>(position - 1);
    }

    T* insertAt(size_t at, const QString& key)
    {
        QString folded;
        if (!key.isEmpty()) {
            folded = key.toCaseFolded();
            for (const auto& e : m_items)
                if (e.foldedKey == folded)
                    raiseError(457, QString::fromLatin1(m_module),
                               QStringLiteral("This key is already associated with an element of this collection"));
        }
        auto item = std::make_unique<T>();
        item->Create(m_parent);
        T* raw = item.get();
        m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), Entry{key, folded, std::move(item)});
        afterAdd();
        return raw;
    }

    void removeAt(size_t index, RemoveKind kind)
    {
        std::unique_ptr<T> removed = std::move(m_items[index].item);
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
        afterRemove(kind, static_cast<qint32>(index) + 1, *removed);
        removed->Destroy();
    }

    Owner* m_parent;
    const char* m_module;
    std::vector<Entry> m_items;
};
