/*
 * Holds one text, tells its subscribers about changes, and reads and edits the "^"-marked
 * subfields inside it. A rewrite that subscribers must hear of works out the new text first and
 * hands it to change, which notifies, stores and notifies again; the silent ones write m_text
 * directly. Subfield edits get their positions from subFieldSpans and apply them from the back.
 * Subfield lists, pieces and single characters are handed out as new objects, so working on them
 * leaves this text alone.
 */
#include "core/CString.h"

#include "core/CException.h"
#include "core/CStringList.h"
#include "core/CValuePresenters.h"
#include "core/ErrorGuard.h"
#include "core/GCodePage.h"
#include "core/GFileSystemRead.h"
#include "core/GString.h"
#include "core/QXUTIL.h"
#include "core/registry/RegistryStore.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace {

enum Conversion { Lower, Upper, Proper };

// Punctuation does not separate words, so proper case turns "o'neil" into "O'neil" and leaves the
// letter after a hyphen small.
bool separatesWords(QChar c)
{
    switch (c.unicode()) {
    case u' ': case u'\t': case u'\r': case u'\n': case 11: case 12: case 0:
        return true;
    default:
        return false;
    }
}

// The locale-aware reading the platform's number test and conversion use.
bool readNumber(const QString& text, double& value)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    // The user's locale goes first, so a text that is valid in both locales is read the user's
    // way; the C locale is a second chance.
    value = QLocale().toDouble(t, &ok);
    if (!ok)
        value = QLocale::c().toDouble(t, &ok);
    // The parser also takes words such as "inf" and "nan"; the finite test keeps them from
    // counting as numbers. On False the content of value means nothing.
    return ok && std::isfinite(value);
}

// Every "^" + delim, together with its value (up to the next "^"), as [start, end) pairs.
std::vector<std::pair<qsizetype, qsizetype>> subFieldSpans(const QString& text, const QString& delim)
{
    std::vector<std::pair<qsizetype, qsizetype>> spans;
    const QString marker = QLatin1Char('^') + delim;
    qsizetype at = text.indexOf(marker);
    while (at >= 0) {
        // The value ends before the next "^" or at the end of the text: in "^aOne^bTwo" the span
        // for "a" is [0, 5), which leaves "^bTwo" whole.
        qsizetype end = text.indexOf(QLatin1Char('^'), at + marker.size());
        if (end < 0)
            end = text.size();
        spans.emplace_back(at, end);
        // Searching on from end, which is the next "^" itself, also finds a repeat of the same
        // subfield that follows directly.
        at = text.indexOf(marker, end);
    }
    return spans;
}

} // namespace

CString::CString() = default;

CString::CString(const QString& text) : m_text(text) {}

CString::~CString() = default;

void CString::notifyBefore()
{
    if (!m_presenters || m_presenters->Count() == 0)
        return;
    // Holds a share of this object during the round, so a presenter that drops the last outside
    // reference does not destroy it midway. It is null, and harmless, for an object not owned by a
    // shared_ptr.
    const auto keepAlive = weak_from_this().lock();
    m_presenters->tellEach([this](IValuePresenter& p) { p.beforeChange(*this); });
}

void CString::notifyChanged()
{
    if (!m_presenters || m_presenters->Count() == 0)
        return;
    const auto keepAlive = weak_from_this().lock();
    m_presenters->tellEach([this](IValuePresenter& p) { p.Changed(*this); });
}

void CString::change(const QString& text)
{
    // During this first round the presenters still read the old text; in the second they read the
    // new one. An exception here leaves the text unchanged.
    notifyBefore();
    m_text = text;
    notifyChanged();
}

void CString::append(const QString& NewString)
{
    guarded("CString", "append", [&] { change(m_text + NewString); });
}

void CString::convert(int how)
{
    guarded("CString", "convert", [&] {
        QString out;
        if (how == Lower) {
            out = m_text.toLower();
        } else if (how == Upper) {
            out = m_text.toUpper();
        } else {
            // Lowered as a whole first, then the first character after a separator is raised:
            // "jOHN SMITH" becomes "john smith", then "John Smith".
            out = m_text.toLower();
            bool wordStart = true;
            for (QChar& c : out) {
                if (wordStart && !separatesWords(c))
                    c = c.toUpper();
                wordStart = separatesWords(c);
            }
        }
        change(out);
    });
}

void CString::toLowerCase() { convert(Lower); }
void CString::toUpperCase() { convert(Upper); }
void CString::toProperCase() { convert(Proper); }

int CString::Length() const { return static_cast<int>(m_text.size()); }

void CString::trimEx()
{
    guarded("CString", "trimEx", [&] { change(QXUTIL::TrimEx(m_text)); });
}

void CString::rTrimEx()
{
    guarded("CString", "rTrimEx", [&] { change(QXUTIL::RTrimEx(m_text)); });
}

void CString::lTrimEx()
{
    guarded("CString", "lTrimEx", [&] { change(QXUTIL::LTrimEx(m_text)); });
}

bool CString::IsNumber() const
{
    double value = 0;
    return readNumber(m_text, value);
}

qint32 CString::toLong() const
{
    double value = 0;
    if (!readNumber(m_text, value))
        return 0;
    const double rounded = std::nearbyint(value); // the default rounding: half to even
    // Checked while still a double, because casting a value outside the 32-bit range is undefined
    // behaviour.
    if (rounded < std::numeric_limits<qint32>::min() || rounded > std::numeric_limits<qint32>::max())
        return 0;
    return static_cast<qint32>(rounded);
}

int CString::indexOf(const QString& sSubstring) const
{
    // Qt counts from 0 and gives -1 for absent, so adding 1 yields both the position from 1 and
    // the 0 for "not found".
    return static_cast<int>(m_text.indexOf(sSubstring)) + 1;
}

bool CString::startsWith(const QString& sPrefix) const { return m_text.startsWith(sPrefix); }

bool CString::contains(const QString& subString) const { return m_text.contains(subString); }

QString CString::chopUpTo(const QString& sChar, bool fIncluded)
{
    return guarded("CString", "chopUpTo", QString(), [&] {
        // An empty sChar counts as absent and cuts nothing. With "/" the text "a/b/c" becomes
        // "a/b/", or "a/b" when fIncluded is set.
        const qsizetype at = sChar.isEmpty() ? -1 : m_text.lastIndexOf(sChar);
        if (at >= 0)
            m_text.truncate(fIncluded ? at : at + sChar.size());
        return m_text;
    });
}

bool CString::endsWith(const QString& sSuffix) const { return m_text.endsWith(sSuffix); }

std::shared_ptr<CString> CString::subString(int beginIndex, std::optional<int> endIndex) const
{
    return guarded("CString", "subString", std::make_shared<CString>(), [&] {
        const qsizetype size = m_text.size();
        // An end past the text is cut to its size: "abcdef" from 2 to 4 gives "cd", from 4 to 99
        // gives "ef". A start outside the text or an end not beyond the start gives an empty
        // CString, not a null pointer.
        const qsizetype end = endIndex ? std::min<qsizetype>(*endIndex, size) : size;
        if (beginIndex < 0 || beginIndex >= size || end <= beginIndex)
            return std::make_shared<CString>();
        return std::make_shared<CString>(m_text.mid(beginIndex, end - beginIndex));
    });
}

std::shared_ptr<CStringList> CString::getSubFields() const
{
    return guarded("CString", "getSubFields", std::shared_ptr<CStringList>(), [&] {
        if (!IsisFormated())
            return std::shared_ptr<CStringList>();
        auto list = std::make_shared<CStringList>();
        // Add refuses a key it already holds, without regard to case, so a repeated letter, or "a"
        // followed by "A", gives one item.
        for (const QChar letter : getDelims())
            list->Add(QXUTIL::GetSubField(m_text, letter), letter);
        return list;
    });
}

void CString::setText(const QString& value)
{
    guarded("CString", "Text", [&] { change(value); });
}

QString CString::toStringZ() const
{
    return guarded("CString", "toStringZ", QString(), [&] {
        const qsizetype nul = m_text.indexOf(QChar(u'\0'));
        return nul >= 0 ? m_text.left(nul + 1) : m_text + QChar(u'\0');
    });
}

bool CString::hasSubfield(const QString& aSubfield) const
{
    // Several letters match only as neighbours in that order: "^aX^bY" has the letters "ab", so
    // "ab" is found and "ba" is not.
    return guarded("CString", "hasSubfield", false,
                   [&] { return getDelims().contains(aSubfield, Qt::CaseInsensitive); });
}

int CString::Occs(const QString& subString, int Comparison) const
{
    return guarded("CString", "Occs", 0, [&] {
        // Qt finds an empty text at every position, so without this test the count would be the
        // length plus 1.
        if (subString.isEmpty())
            return 0;
        const Qt::CaseSensitivity cs = Comparison == 1 ? Qt::CaseInsensitive : Qt::CaseSensitive;
        int count = 0;
        // Moving on by one character rather than by the length of the match is what counts
        // overlaps: "aa" occurs twice in "aaa".
        for (qsizetype at = m_text.indexOf(subString, 0, cs); at >= 0;
             at = m_text.indexOf(subString, at + 1, cs))
            ++count;
        return count;
    });
}

bool CString::IsisFormated() const { return QXUTIL::IsIsisFormated(m_text); }

QString CString::getDelims() const
{
    return guarded("CString", "getDelims", QString(), [&] {
        QString delims;
        // The bound i + 1 < size makes a closing "^" with nothing after it add no letter, and
        // keeps at(i + 1) inside the text.
        for (qsizetype i = m_text.indexOf(QLatin1Char('^')); i >= 0 && i + 1 < m_text.size();
             i = m_text.indexOf(QLatin1Char('^'), i + 1))
            delims += m_text.at(i + 1);
        return delims;
    });
}

std::shared_ptr<CStringList> CString::Parse(const QString& sSeparator) const
{
    auto list = std::make_shared<CStringList>();
    try {
        if (m_text.isEmpty())
            return list;
        if (sSeparator.size() <= 1) {
            const QStringList pieces = sSeparator.isEmpty()
                ? QStringList{m_text}
                : m_text.split(sSeparator.at(0), Qt::KeepEmptyParts);
            for (const QString& piece : pieces)
                list->AddTail(piece);
            // One empty piece goes from each end, no more: ",,a," splits into "", "", "a", "" and
            // leaves "", "a".
            if (list->Count() > 0 && list->GetHead().isEmpty())
                list->RemoveHead();
            // The count is tested again because the head may have been the sole piece, and
            // removeTail raises an error on an empty list.
            if (list->Count() > 0 && list->GetTail().isEmpty())
                list->removeTail();
        } else {
            for (const QString& token : QXUTIL::Parse(m_text, sSeparator))
                list->AddTail(token);
        }
    } catch (...) {
        // A fresh list, so that a failure halfway does not hand out some of the pieces as if they
        // were the full result.
        return std::make_shared<CStringList>();
    }
    return list;
}

std::shared_ptr<CString> CString::replace(const QString& sOldText, const QString& sNewText)
{
    return guarded("CString", "replace", std::make_shared<CString>(), [&] {
        auto replaced = std::make_shared<CString>(QXUTIL::ReplaceString(m_text, sOldText, sNewText));
        change(m_text);
        return replaced;
    });
}

QByteArray CString::toCharArray() const
{
    return guarded("CString", "toCharArray", QByteArray(), [&] { return GCodePage::toAnsi(m_text); });
}

void CString::fromCharArray(const QByteArray& charArray)
{
    guarded("CString", "fromCharArray", [&] {
        m_text = GCodePage::fromAnsi(charArray);
        notifyChanged();
    });
}

QString CString::SubField(const QString& sDelim) const
{
    return guarded("CString", "subField", QString(), [&] {
        QString value;
        // Follows the order of sDelim, not of the text: "ba" on "^aOne^bTwo" gives "TwoOne".
        for (const QChar letter : sDelim)
            value += QXUTIL::GetSubField(m_text, letter);
        return value;
    });
}

void CString::setSubField(const QString& sDelim, const QString& sNewValue)
{
    guarded("CString", "subField", [&] {
        const auto spans = subFieldSpans(m_text, sDelim);
        if (spans.empty()) {
            m_text += QLatin1Char('^') + sDelim + sNewValue;
            return;
        }
        const QString replacement = QLatin1Char('^') + sDelim + sNewValue;
        // Works from the last span to the first, because a replacement of another length shifts
        // everything behind it and would spoil the offsets still to be used.
        for (auto it = spans.rbegin(); it != spans.rend(); ++it)
            m_text.replace(it->first, it->second - it->first, replacement);
    });
}

void CString::sortSubFields(bool fReversed)
{
    guarded("CString", "sortSubFields", [&] {
        if (!IsisFormated())
            return;
        // Each subfield whole ("^", letter, value), so that a repeated letter loses nothing.
        CStringList items;
        // The first piece is what stands before the first "^", so the loop starts at 1.
        // "^bTwo^aOne" gives the items "^bTwo" and "^aOne", which sort and join to "^aOne^bTwo"
        // when fReversed is True.
        const QStringList pieces = m_text.split(QLatin1Char('^'));
        for (qsizetype i = 1; i < pieces.size(); ++i)
            items.AddTail(QLatin1Char('^') + pieces.at(i));
        items.Sort(fReversed);
        change(items.ConCat(QString()));
    });
}

bool CString::allSubFieldsEmpty() const { return QXUTIL::AllSubFieldsEmpty(m_text); }

void CString::removeSubField(const QString& sDelim)
{
    guarded("CString", "removeSubField", [&] {
        const auto spans = subFieldSpans(m_text, sDelim);
        if (spans.empty())
            return;
        // Cut from a copy, back to front, so that presenters see the full old text beforehand and
        // get one notice for all the cuts. When the subfield is absent they get none.
        QString out = m_text;
        for (auto it = spans.rbegin(); it != spans.rend(); ++it)
            out.remove(it->first, it->second - it->first);
        change(out);
    });
}

void CString::Clear()
{
    guarded("CString", "clear", [&] { change(QString()); });
}

std::shared_ptr<CString> CString::charAt(int Index) const
{
    return guarded("CString", "charAt", std::make_shared<CString>(), [&] {
        const qsizetype size = m_text.size();
        // Stays -1 for an index outside the text, 0 included. In "abc" index 1 gives place 0 and
        // index -1 gives 3 - 1 = 2, the "c".
        qsizetype at = -1;
        if (Index >= 1 && Index <= size)
            at = Index - 1;
        else if (Index <= -1 && -static_cast<qsizetype>(Index) <= size)
            at = size + Index;
        return at < 0 ? std::make_shared<CString>() : std::make_shared<CString>(QString(m_text.at(at)));
    });
}

void CString::ReadFile(const QString& sPath)
{
    // The file is read before setText starts, so a read that throws leaves the text alone and the
    // presenters untold.
    guarded("CString", "ReadFile", [&] { setText(GFileSystem::loadFileToString(sPath)); });
}

CString& CString::fromResType(int ResId, const QString& resType)
{
    guarded("CString", "fromResType",
            [&] { m_text = QXUTIL::TrimEx(GString::rcFile(ResId, resType)); });
    return *this;
}

CString& CString::implode(const QString& Separators)
{
    // "a,b,c" with the separator "," becomes "abc". The pieces are complete in a separate list
    // before m_text is overwritten.
    guarded("CString", "implode", [&] { m_text = Parse(Separators)->ConCat(QString()); });
    return *this;
}

void CString::saveToRegistry(qint32 Root, const QString& AbsoluteKeyPath, const QString& Name) const
{
    guarded("CString", "saveToRegistry", [&] {
        if (RegistryStore::keyExists(Root, AbsoluteKeyPath))
            RegistryStore::setText(Root, AbsoluteKeyPath, Name, m_text);
    });
}

void CString::subscribeMe(const std::shared_ptr<IValuePresenter>& Observer)
{
    guarded("CString", "IValueModel_subscribeMe", [&] {
        // Made at the first subscription; until then the notifiers see a null pointer and return
        // at once.
        if (!m_presenters)
            m_presenters = std::make_unique<CValuePresenters>();
        const auto keepAlive = weak_from_this().lock();
        m_presenters->subscribe(Observer, *this);
    });
}

QVariant CString::Value() const { return QVariant(m_text); }

void CString::setValue(const QVariant& value)
{
    if (!GVariant::isText(value))
        return;
    // Kept so that an exception during the change puts the old text back. Presenters already told
    // get no further notice of that; the error then goes on to guarded.
    const QString previous = m_text;
    guarded("CString", "IValueModel_Value", [&] {
        try {
            change(value.toString());
        } catch (...) {
            m_text = previous;
            throw;
        }
    });
}

void CString::setValue(const ObjectRef& value)
{
    // The cast gives null for a null reference as well as for another kind of object, and both are
    // ignored.
    const auto other = std::dynamic_pointer_cast<CString>(value);
    if (!other)
        return;
    const QString previous = m_text;
    guarded("CString", "IValueModel_Value", [&] {
        try {
            // Passed by reference and read after the first round of notices, so a presenter that
            // alters the other value in that round alters what is stored here.
            change(other->Text());
        } catch (...) {
            m_text = previous;
            throw;
        }
    });
}
