/*
 * Keeps an ordered list of texts, each with an optional key, and tells subscribers about
 * additions, removals, updates and whole-list changes. Lookups by key or by position from 1 go
 * through locate, which turns them into an offset from 0 or -1. Single additions and removals end
 * in insertAt and eraseAt, which keep the running character total that ConCat uses to size its
 * result. The notices come in pairs, before and after, and a presenter may change the list in
 * between, so removals look at the list again after the first notice. Find has its own small
 * wildcard matcher, which first compiles the pattern into parts.
 */
#include "core/CStringList.h"

#include "core/CException.h"
#include "core/CIsisStringCompare.h"
#include "core/CListPresenters.h"
#include "core/CString.h"
#include "core/CStringCompare.h"
#include "core/ErrorGuard.h"
#include "core/GQuickSort.h"
#include "core/QXUTIL.h"
#include "core/registry/RegistryStore.h"

#include <algorithm>

namespace {

const QString kCStringListModule = QStringLiteral("CStringList");

// One element of a "Find" pattern; every element but Star takes one character.
struct PatternPart {
    enum Kind { Literal, Any, Digit, Set, Star } kind = Literal;
    QChar literal;
    bool negated = false;
    // Both ends belong to the range; a single character is stored as a range from itself to
    // itself.
    std::vector<std::pair<char16_t, char16_t>> ranges;

    bool matches(QChar c) const
    {
        switch (kind) {
        case Literal: return c == literal;
        case Any: return true;
        case Digit: return c >= u'0' && c <= u'9';
        case Set: {
            bool inside = false;
            for (const auto& [low, high] : ranges)
                inside = inside || (c.unicode() >= low && c.unicode() <= high);
            // A negated set turns the answer round: "[!0-9]" takes "a" (inside False, negated
            // True) and refuses "5".
            return inside != negated;
        }
        // A star has no single character to test; likeMatch handles it before it would call this.
        case Star: return false;
        }
        return false;
    }
};

[[noreturn]] void invalidPattern()
{
    raiseError(93, kCStringListModule, QStringLiteral("Invalid pattern string"));
}

// Turns the pattern into parts from left to right: "?" is one character, "#" one digit, "*" a run
// of any length, "[...]" one character of a set, and the rest stands for itself.
std::vector<PatternPart> compilePattern(const QString& pattern)
{
    std::vector<PatternPart> parts;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        PatternPart part;
        if (c == u'?') {
            part.kind = PatternPart::Any;
        } else if (c == u'*') {
            // A star directly after a star adds nothing, so "a**b" compiles to the same parts as
            // "a*b".
            if (!parts.empty() && parts.back().kind == PatternPart::Star)
                continue;
            part.kind = PatternPart::Star;
        } else if (c == u'#') {
            part.kind = PatternPart::Digit;
        } else if (c == u'[') {
            // The first "]" closes the set, so a set cannot contain one. Wildcards inside are
            // plain characters: "[*]" matches an asterisk. A "[" that is not closed raises error
            // 93.
            const qsizetype close = pattern.indexOf(QLatin1Char(']'), i + 1);
            if (close < 0)
                invalidPattern();
            QString list = pattern.mid(i + 1, close - i - 1);
            i = close;
            if (list.isEmpty())
                continue; // "[]" stands for nothing
            part.kind = PatternPart::Set;
            if (list.at(0) == u'!') {
                part.negated = true;
                list.remove(0, 1);
            }
            for (qsizetype k = 0; k < list.size(); ++k) {
                const char16_t low = list.at(k).unicode();
                // A dash makes a range only between two characters: "[a-c]" takes a, b and c,
                // while "[a-]" takes "a" and the dash. A falling range such as "[c-a]" is an
                // error.
                if (k + 2 < list.size() && list.at(k + 1) == u'-') {
                    const char16_t high = list.at(k + 2).unicode();
                    if (high < low)
                        invalidPattern();
                    part.ranges.emplace_back(low, high);
                    k += 2;
                } else {
                    // Also reached by a dash at either end of the set, which then stands for
                    // itself.
                    part.ranges.emplace_back(low, low);
                }
            }
        } else {
            part.literal = c;
        }
        parts.push_back(std::move(part));
    }
    return parts;
}

// Whole-text match with one backtracking point per star.
bool likeMatch(const QString& text, const std::vector<PatternPart>& parts)
{
    // p walks the parts and t the text. For "a*b" on "abcb" the star first takes nothing and "b"
    // matches at 1; text remains, so the star is widened until "b" matches at 3, where both run
    // out together.
    size_t p = 0;
    qsizetype t = 0;
    size_t starPart = SIZE_MAX;
    qsizetype starText = 0;
    while (t < text.size()) {
        if (p < parts.size() && parts[p].kind == PatternPart::Star) {
            starPart = p++;
            starText = t;
        } else if (p < parts.size() && parts[p].matches(text.at(t))) {
            ++p;
            ++t;
        } else if (starPart != SIZE_MAX) {
            // Lets the latest star take one more character and tries again from there. Going back
            // to an earlier star is not needed, since the latest one can take up whatever the
            // earlier one would have.
            p = starPart + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    // The text is used up, so what remains of the pattern must be stars, which can stand for
    // nothing. An empty pattern therefore matches just an empty item.
    while (p < parts.size() && parts[p].kind == PatternPart::Star)
        ++p;
    return p == parts.size();
}

QVariant position(qsizetype zeroBased) { return QVariant(static_cast<int>(zeroBased + 1)); }

} // namespace

CStringList::CStringList() = default;
CStringList::~CStringList() = default;

int CStringList::Count() const { return static_cast<int>(m_items.size()); }

bool CStringList::IsEmpty() const { return m_items.empty(); }

qint32 CStringList::CharSize() const { return static_cast<qint32>(m_charSize); }

qsizetype CStringList::findKey(const QString& key) const
{
    // An empty key means "no key", so many items may go without one and a search for it finds none
    // of them.
    if (key.isEmpty())
        return -1;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (!m_items[i].key.isEmpty() && m_items[i].key.compare(key, Qt::CaseInsensitive) == 0)
            return static_cast<qsizetype>(i);
    return -1;
}

qsizetype CStringList::locate(const QVariant& index) const
{
    // A text is taken as a key even when it holds digits: "2" looks for the key "2", not for the
    // second item.
    if (GVariant::isText(index))
        return findKey(index.toString());
    if (!GVariant::isNumber(index) && !GVariant::isBoolean(index))
        return -1;
    bool ok = false;
    const qlonglong n = index.toLongLong(&ok);
    // Tested while still 64 bits wide, so a large number cannot wrap round into a valid position.
    if (!ok || n < 1 || n > static_cast<qlonglong>(m_items.size()))
        return -1;
    return static_cast<qsizetype>(n - 1);
}

void CStringList::insertAt(qsizetype at, const QString& text, const QString& key)
{
    m_items.insert(m_items.begin() + at, Entry{text, key});
    // m_charSize is the sum of the text lengths, without separators. Code that changes m_items
    // without insertAt or eraseAt must keep it right itself, as Clear does.
    m_charSize += text.size();
}

void CStringList::eraseAt(qsizetype at)
{
    // Taken off before the erase, since the entry is gone afterwards.
    m_charSize -= m_items[at].text.size();
    m_items.erase(m_items.begin() + at);
}

void CStringList::tell(Event event, const QString& item, const QVariant& index)
{
    if (!m_presenters || m_presenters->Count() == 0)
        return;
    // Keeps the list alive if a presenter lets go of the last reference to it during the round;
    // null when no shared_ptr owns the list.
    const auto keepAlive = weak_from_this().lock();
    const QVariant vItem(item);
    m_presenters->tellEach([&](IListPresenter& p) {
        switch (event) {
        case Event::BeforeAdd: p.beforeAddAt(*this, vItem, index); break;
        case Event::Added: p.addedAt(*this, vItem, index); break;
        case Event::BeforeRemove: p.beforeRemoveFrom(*this, vItem, index); break;
        case Event::Removed: p.removedFrom(*this, vItem, index); break;
        case Event::BeforeUpdate: p.beforeUpdateAt(*this, vItem, index); break;
        case Event::Updated: p.updatedAt(*this, vItem, index); break;
        case Event::BeforeChange: p.beforeChange(*this); break;
        case Event::Changed: p.Changed(*this); break;
        }
    });
}

void CStringList::Remove(const QVariant& Index)
{
    // An unknown key or position ends quietly, and so does an exception: the caller gets no sign
    // that nothing was removed.
    try {
        const qsizetype at = locate(Index);
        if (at < 0)
            return;
        // Copied because the second notice still needs the text after the entry has been erased.
        const QString item = m_items[at].text;
        tell(Event::BeforeRemove, item, Index);
        // A presenter may have changed the list meanwhile: look again.
        const qsizetype now = locate(Index);
        if (now < 0)
            return;
        eraseAt(now);
        tell(Event::Removed, item, Index);
    } catch (...) {
    }
}

QString CStringList::Item(const QVariant& Index) const
{
    // An unknown index gives the same empty text as an item that is empty, so the result alone
    // does not tell the two apart.
    const qsizetype at = locate(Index);
    return at < 0 ? QString() : m_items[at].text;
}

void CStringList::setItem(const QVariant& Index, const QString& sNewValue)
{
    guarded("CStringList", "Item", [&] {
        // An update is a removal followed by an addition, so presenters hear those notices too,
        // between BeforeUpdate and Updated.
        tell(Event::BeforeUpdate, sNewValue, Index);
        if (GVariant::isText(Index)) {
            const QString key = Index.toString();
            const int p = this->Index(key);
            if (p == -1) {
                Add(sNewValue, key);
            } else {
                Remove(key);
                if (m_items.empty())
                    Add(sNewValue, key);
                else if (p == 1)
                    Add(sNewValue, key, 1);
                else
                    Add(sNewValue, key, QVariant(), p - 1);
            }
        } else {
            // After the removal the place is named by its neighbour. For item 3 of 3 the list has
            // just 2 left, so the new text goes after item 2; the first item has no forerunner and
            // goes before the new first. The text comes back without a key.
            const int n = Index.toInt();
            Remove(Index);
            if (m_items.empty())
                Add(sNewValue);
            else if (n == 1)
                Add(sNewValue, QString(), 1);
            else
                Add(sNewValue, QString(), QVariant(), n - 1);
        }
        tell(Event::Updated, sNewValue, Index);
    });
}

int CStringList::Index(const QString& key) const
{
    const qsizetype at = findKey(key);
    if (at < 0)
        return -1;
    const QString& text = m_items[at].text;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].text == text)
            return static_cast<int>(i + 1);
    return -1;
}

void CStringList::Add(const QString& Item, const QString& key, const QVariant& Before,
                      const QVariant& After)
{
    try {
        const QVariant where = key.isEmpty() ? QVariant(1) : QVariant(key);
        // Sent ahead of the checks below, so Added need not follow: a taken key, both anchors at
        // once or an unknown anchor ends the call quietly.
        tell(Event::BeforeAdd, Item, where);
        if (findKey(key) >= 0)
            return;
        const bool hasBefore = Before.isValid();
        const bool hasAfter = After.isValid();
        if (hasBefore && hasAfter)
            return;
        qsizetype at = static_cast<qsizetype>(m_items.size());
        if (hasBefore || hasAfter) {
            const qsizetype anchor = locate(hasBefore ? Before : After);
            if (anchor < 0)
                return;
            // With Before 2 the anchor offset is 1 and the item goes in at 1; with After 2 it goes
            // in at 2. Without an anchor it goes to the end.
            at = hasBefore ? anchor : anchor + 1;
        }
        insertAt(at, Item, key);
        tell(Event::Added, Item, where);
    } catch (...) {
    }
}

QStringList CStringList::NewEnum() const
{
    // A copy of the texts, without keys, so a caller can walk it while the list itself changes.
    QStringList out;
    out.reserve(static_cast<qsizetype>(m_items.size()));
    for (const Entry& e : m_items)
        out.append(e.text);
    return out;
}

void CStringList::AddTail(const QString& Item)
{
    guarded("CStringList", "AddTail", [&] {
        tell(Event::BeforeAdd, Item, position(static_cast<qsizetype>(m_items.size())));
        insertAt(static_cast<qsizetype>(m_items.size()), Item, QString());
        // The size has grown by one meanwhile, hence the - 1: adding to a list of 2 reports
        // position 3 in both notices.
        tell(Event::Added, Item, position(static_cast<qsizetype>(m_items.size()) - 1));
    });
}

void CStringList::AddHead(const QString& Item)
{
    guarded("CStringList", "AddHead", [&] {
        tell(Event::BeforeAdd, Item, 1);
        insertAt(0, Item, QString());
        tell(Event::Added, Item, 1);
    });
}

QString CStringList::removeTail()
{
    return guarded("CStringList", "removeTail", QString(), [&] {
        if (m_items.empty())
            raiseError(9, kCStringListModule, QStringLiteral("Subscript out of range"));
        const QString item = m_items.back().text;
        // Worked out before the erase, so both notices name the position the item had.
        const QVariant where = position(static_cast<qsizetype>(m_items.size()) - 1);
        tell(Event::BeforeRemove, item, where);
        // A presenter may have emptied the list on the first notice, and erasing from an empty
        // vector is undefined.
        if (!m_items.empty())
            eraseAt(static_cast<qsizetype>(m_items.size()) - 1);
        tell(Event::Removed, item, where);
        return item;
    });
}

QString CStringList::RemoveHead()
{
    return guarded("CStringList", "RemoveHead", QString(), [&] {
        if (m_items.empty())
            raiseError(9, kCStringListModule, QStringLiteral("Subscript out of range"));
        const QString item = m_items.front().text;
        tell(Event::BeforeRemove, item, 1);
        if (!m_items.empty())
            eraseAt(0);
        tell(Event::Removed, item, 1);
        return item;
    });
}

QString CStringList::GetTail() const { return m_items.empty() ? QString() : m_items.back().text; }

QString CStringList::GetHead() const { return m_items.empty() ? QString() : m_items.front().text; }

void CStringList::Sort(bool fReversed, const std::shared_ptr<IStringCompare>& CompFunctor)
{
    guarded("CStringList", "Sort", [&] {
        CStringCompare byDefault;
        tell(Event::BeforeChange);
        // fReversed arrives as fAscending, so True gives the ascending order here and False the
        // descending one. Callers such as CString::sortSubFields rely on this sense.
        SortHelper(CompFunctor ? *CompFunctor : byDefault, fReversed);
        tell(Event::Changed);
    });
}

void CStringList::SortBySubField(const QString& sSubfield, bool fReversed)
{
    guarded("CStringList", "SortBySubField", [&] {
        CIsisStringCompare bySubField(sSubfield);
        tell(Event::BeforeChange);
        // The flag is inverted here, unlike in Sort: with this method True gives the descending
        // order.
        SortHelper(bySubField, !fReversed);
        tell(Event::Changed);
    });
}

void CStringList::SortHelper(IStringCompare& comparer, bool fAscending)
{
    guarded("CStringList", "SortHelper", [&] {
        if (m_items.empty())
            return;
        // Sorting works on a copy, so a comparer that throws leaves the list as it was.
        QStringList sorted = NewEnum();
        GQuickSort::sort(sorted, [&](const QString& a, const QString& b) { return comparer.comp(a, b); });
        if (!fAscending)
            std::reverse(sorted.begin(), sorted.end());
        std::vector<Entry> items;
        items.reserve(static_cast<size_t>(sorted.size()));
        // The entries are rebuilt from the texts alone, so the keys are gone after a sort and
        // lookups by key find nothing. The texts stay the same, so m_charSize still holds.
        for (const QString& s : sorted)
            items.push_back(Entry{s, QString()});
        m_items = std::move(items);
    });
}

void CStringList::nAppend(const CStringList& other)
{
    guarded("CStringList", "nAppend", [&] {
        // Copied before the first addition, so a list can be appended to itself without chasing
        // its own growing end.
        const QStringList items = other.NewEnum();
        tell(Event::BeforeChange);
        for (const QString& s : items)
            AddTail(s);
        tell(Event::Changed);
    });
}

QString CStringList::ConCat(const QString& sSep) const
{
    return guarded("CStringList", "ConCat", QString(), [&] {
        QString joined;
        if (m_items.empty())
            return joined;
        // Reserves the full length at once: three items with 6 characters in total and a separator
        // of 2 need 6 + 2 * 2 = 10. The early return above keeps size - 1 from wrapping on an
        // empty list.
        joined.reserve(static_cast<qsizetype>(m_charSize)
                       + sSep.size() * static_cast<qsizetype>(m_items.size() - 1));
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (i > 0)
                joined += sSep;
            joined += m_items[i].text;
        }
        // The result ends before its first NUL, wherever that comes from; later items and
        // separators are dropped with it.
        const qsizetype nul = joined.indexOf(QChar(u'\0'));
        if (nul >= 0)
            joined.truncate(nul);
        return joined;
    });
}

int CStringList::Find(const QString& sTarget) const
{
    return guarded("CStringList", "Find", -1, [&] {
        // Compiled once for the whole search, so a bad pattern raises its error even when the list
        // is empty. An item must match from end to end with exact case: "b" finds the item "b",
        // "*b*" one that contains it.
        const std::vector<PatternPart> parts = compilePattern(sTarget);
        for (size_t i = 0; i < m_items.size(); ++i)
            if (likeMatch(m_items[i].text, parts))
                return static_cast<int>(i + 1);
        return -1;
    });
}

void CStringList::Clear()
{
    guarded("CStringList", "Clear", [&] {
        tell(Event::BeforeChange);
        m_items.clear();
        // The vector is emptied directly here, not through eraseAt, so the total has to be reset
        // by hand.
        m_charSize = 0;
        tell(Event::Changed);
    });
}

void CStringList::loadFromRegistry(qint32 Root, const QString& AbsoluteKeyPath, const QString& Name,
                                   const QString& Separator)
{
    guarded("CStringList", "loadFromRegistry", [&] {
        if (!RegistryStore::keyExists(Root, AbsoluteKeyPath))
            return;
        // Read before Clear, so a failing read keeps the old items. A named value that is absent
        // reads as empty text and leaves the list empty, whereas a missing key leaves the list
        // untouched.
        const CString value(RegistryStore::text(Root, AbsoluteKeyPath, Name).value_or(QString()));
        Clear();
        nAppend(*value.Parse(Separator));
    });
}

void CStringList::saveToRegistry(qint32 Root, const QString& AbsoluteKeyPath, const QString& Name,
                                 const QString& Separator) const
{
    // Writes into an existing key and creates none. The items are joined by ConCat, so its cut at
    // the first NUL applies to what is stored.
    guarded("CStringList", "saveToRegistry", [&] {
        if (RegistryStore::keyExists(Root, AbsoluteKeyPath))
            RegistryStore::setText(Root, AbsoluteKeyPath, Name, ConCat(Separator));
    });
}

void CStringList::removeWhitespaceStrings()
{
    guarded("CStringList", "removeWhitespaceStrings", [&] {
        // Runs from the end, so a removal does not shift the items still to be looked at.
        for (qsizetype i = static_cast<qsizetype>(m_items.size()); i >= 1; --i) {
            // The size is checked again because a presenter told of the previous removal may have
            // shortened the list further.
            if (i <= static_cast<qsizetype>(m_items.size())
                && QXUTIL::TrimEx(m_items[i - 1].text).isEmpty())
                Remove(static_cast<int>(i));
        }
    });
}

void CStringList::replace(const QString& OldString, const QString& NewString)
{
    guarded("CStringList", "replace", [&] {
        // Items go through setItem even when their text stays the same, so presenters get the
        // update notices for those as well.
        const int n = Count();
        for (int i = 1; i <= n; ++i)
            setItem(i, QXUTIL::ReplaceString(Item(i), OldString, NewString));
    });
}

QString CStringList::AsIsisRecUpdateFormat(int FieldTag, bool NullIfEmpty) const
{
    return guarded("CStringList", "AsIsisRecUpdateFormat", QString(), [&] {
        // With FieldTag 24 the items "A" and "B" give "<24>A</24>", a line end, "<24>B</24>" and a
        // line end. An empty list gives one empty element, or empty text when NullIfEmpty is set.
        const QString open = QStringLiteral("<%1>").arg(FieldTag);
        const QString close = QStringLiteral("</%1>\r\n").arg(FieldTag);
        if (m_items.empty())
            return NullIfEmpty ? QString() : open + close;
        if (m_items.size() == 1)
            return open + m_items.front().text + close;
        // Each item already ends with its closing tag, so the elements join with nothing between.
        return open + ConCat(close + open) + close;
    });
}

void CStringList::subscribeMe(const std::shared_ptr<IListPresenter>& Observer)
{
    guarded("CStringList", "IListModel_subscribeMe", [&] {
        // Made at the first subscription; tell takes a null pointer to mean that nobody listens.
        if (!m_presenters)
            m_presenters = std::make_unique<CListPresenters>();
        const auto keepAlive = weak_from_this().lock();
        m_presenters->subscribe(Observer, *this);
    });
}
