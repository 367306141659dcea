#pragma once

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class IPrintObserver;

// Print observers in the order they were added, each with an optional key.
class CPrintObservers {
public:
    // A key already in use is refused (reported) and nothing is added.
    void Add(const std::shared_ptr<IPrintObserver>& Item, const QString& Key = {});
    // By 1-based position (a number) or by key (a text); an unknown one is reported.
    void Remove(const QVariant& Index);
    std::shared_ptr<IPrintObserver> Item(const QVariant& Index) const;
    qint32 Count() const { return qint32(m_items.size()); }
    void Clear() { m_items.clear(); }
    // The observers in insertion order.
    std::vector<std::shared_ptr<IPrintObserver>> NewEnum() const;

private:
    struct Entry {
        QString key;
        std::shared_ptr<IPrintObserver> item;
    };
    qsizetype find(const QVariant& Index) const;

    std::vector<Entry> m_items;
};
