#pragma once

#include "core/IListModel.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class CListPresenters;
class IStringCompare;

// The system's observable list of texts. Positions count from 1; an item may
// carry a key, unique without regard to letter case. Index arguments are
// Variants: a number is a position, a text is a key. Missing items read as "".
class CStringList : public IListModel, public std::enable_shared_from_this<CStringList> {
public:
    CStringList();
    ~CStringList() override;
    CStringList(const CStringList&) = delete;
    CStringList& operator=(const CStringList&) = delete;

    int Count() const;
    // A missing item changes nothing.
    void Remove(const QVariant& Index);
    QString Item(const QVariant& Index) const;
    // Replaces in place by removing and adding again: the new item keeps the
    // key only when written by key.
    void setItem(const QVariant& Index, const QString& sNewValue);
    // -1 when no item has the key; else the position of the first item whose
    // text equals the text stored under the key.
    int Index(const QString& key) const;
    // At the end, or before/after the item named by position or key (give one).
    // A key already present or a bad place adds nothing.
    void Add(const QString& Item, const QString& key = QString(), const QVariant& Before = QVariant(),
             const QVariant& After = QVariant());
    // A snapshot of the texts, for for-each loops.
    QStringList NewEnum() const;
    void AddTail(const QString& Item);
    void AddHead(const QString& Item);
    QString removeTail();
    QString RemoveHead();
    QString GetTail() const;
    QString GetHead() const;
    // fReversed True gives ascending order, False descending. Without a
    // comparer, texts compare by the user's locale ignoring letter case. Keys are dropped.
    void Sort(bool fReversed, const std::shared_ptr<IStringCompare>& CompFunctor = nullptr);
    // By the subfield's value: fReversed False ascending, True descending. Keys are dropped.
    void SortBySubField(const QString& sSubfield, bool fReversed);
    // Appends every item of the other list, without keys.
    void nAppend(const CStringList& other);
    // The items joined with sSep between them, cut at the first NUL.
    QString ConCat(const QString& sSep) const;
    // Position of the first item matching the whole pattern (exact case): "?" any
    // character, "*" any run, "#" a digit, "[a-z]" one of a list, "[!...]" none
    // of it. -1 when none.
    int Find(const QString& sTarget) const;
    void Clear();
    bool IsEmpty() const;
    // The total number of characters of all items.
    qint32 CharSize() const;
    // When the key exists: Clear, then the value split by CString::Parse(Separator)
    // is appended; a missing key leaves the list as it was.
    void loadFromRegistry(qint32 Root, const QString& AbsoluteKeyPath, const QString& Name,
                          const QString& Separator);
    // When the key exists: writes ConCat(Separator); a missing key is not created.
    void saveToRegistry(qint32 Root, const QString& AbsoluteKeyPath, const QString& Name,
                        const QString& Separator) const;
    // Removes every item that is empty once blanks are trimmed.
    void removeWhitespaceStrings();
    // Rewrites every item with ReplaceString (so keys are dropped).
    void replace(const QString& OldString, const QString& NewString);
    // "<tag>item</tag>" CR LF per item; an empty list gives "" when
    // NullIfEmpty, else one empty element.
    QString AsIsisRecUpdateFormat(int FieldTag, bool NullIfEmpty) const;

    void subscribeMe(const std::shared_ptr<IListPresenter>& Observer) override;

private:
    struct Entry {
        QString text;
        QString key;
    };
    enum class Event { BeforeAdd, Added, BeforeRemove, Removed, BeforeUpdate, Updated, BeforeChange, Changed };

    qsizetype locate(const QVariant& index) const;
    qsizetype findKey(const QString& key) const;
    void insertAt(qsizetype at, const QString& text, const QString& key);
    void eraseAt(qsizetype at);
    void SortHelper(IStringCompare& comparer, bool fAscending);
    void tell(Event event, const QString& item = QString(), const QVariant& index = QVariant());

    std::vector<Entry> m_items;
    qint64 m_charSize = 0;
    std::unique_ptr<CListPresenters> m_presenters;
};
