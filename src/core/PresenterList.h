#pragma once

#include "core/CException.h"
#include "core/ErrorGuard.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

// The shared body of the two presenter lists: presenters in subscription
// order (positions from 1), each with an optional key unique without regard
// to letter case. The list holds counted references, so a presenter stays
// alive while it is subscribed even when its owner lets it go.
template <class P>
class PresenterList {
public:
    using Ref = std::shared_ptr<P>;

    explicit PresenterList(const char* module) : m_module(module) {}

    void Add(const Ref& presenter, const QString& key = QString())
    {
        guarded(m_module, "Add", [&] {
            if (!presenter)
                raiseError(91, QString::fromLatin1(m_module), QStringLiteral("Object variable not set"));
            if (!key.isEmpty() && find(key) >= 0)
                raiseError(457, QString::fromLatin1(m_module),
                           QStringLiteral("This key is already associated with an element of this collection"));
            m_entries.push_back({presenter, key});
        });
    }

    void Remove(const QVariant& index)
    {
        guarded(m_module, "Remove", [&] { m_entries.erase(m_entries.begin() + locate(index)); });
    }

    Ref Item(const QVariant& index) const
    {
        return guarded(m_module, "Item", Ref(), [&] { return m_entries[locate(index)].presenter; });
    }

    int Count() const { return static_cast<int>(m_entries.size()); }

    void Clear() { m_entries.clear(); }

    // Tells each presenter in subscription order; one that fails is skipped.
    // Walks a snapshot, so a presenter may change the model or this list meanwhile.
    template <class F>
    void tellEach(F&& tell) const
    {
        for (const Ref& p : NewEnum()) {
            try {
                tell(*p);
            } catch (...) {
            }
        }
    }

    // Adds the presenter and lets it hear Changed(model) at once.
    template <class Model>
    void subscribe(const Ref& presenter, Model& model)
    {
        const int before = Count();
        Add(presenter);
        if (Count() == before)
            return;
        try {
            presenter->Changed(model);
        } catch (...) {
        }
    }

    // A snapshot, so that a presenter may change the list while being told.
    std::vector<Ref> NewEnum() const
    {
        std::vector<Ref> out;
        out.reserve(m_entries.size());
        for (const Entry& e : m_entries)
            out.push_back(e.presenter);
        return out;
    }

private:
    struct Entry {
        Ref presenter;
        QString key;
    };

    qsizetype find(const QString& key) const
    {
        for (size_t i = 0; i < m_entries.size(); ++i)
            if (m_entries[i].key.compare(key, Qt::CaseInsensitive) == 0)
                return static_cast<qsizetype>(i);
        return -1;
    }

    // The 0-based place of a position or key; raises when there is none.
    qsizetype locate(const QVariant& index) const
    {
        qsizetype at = -1;
        if (index.metaType().id() == QMetaType::QString) {
            const QString key = index.toString();
            if (!key.isEmpty())
                at = find(key);
        } else {
            bool ok = false;
            const qlonglong position = index.toLongLong(&ok);
            if (ok && position >= 1 && position <= static_cast<qlonglong>(m_entries.size()))
                at = static_cast<qsizetype>(position - 1);
        }
        if (at < 0)
            raiseError(9, QString::fromLatin1(m_module), QStringLiteral("Subscript out of range"));
        return at;
    }

    const char* m_module;
    std::vector<Entry> m_entries;
};
