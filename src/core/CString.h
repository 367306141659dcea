#pragma once

#include "core/IValueModel.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

class CStringList;
class CValuePresenters;

// The system's text value: an observable value whose presenters hear of every
// change through Text, append, the case conversions, the trims, Clear,
// removeSubField, sortSubFields and replace; and an ISIS field value whose
// subfields ("^" + letter + value, each letter at most once) can be read,
// written, removed and sorted. Members marked "silent" change the text
// without telling anybody.
class CString : public IValueModel, public std::enable_shared_from_this<CString> {
public:
    CString();
    explicit CString(const QString& text);
    ~CString() override;
    CString(const CString&) = delete;
    CString& operator=(const CString&) = delete;

    void append(const QString& NewString);
    void toLowerCase();
    void toUpperCase();
    // Each word's first letter capital, the rest small.
    void toProperCase();
    int Length() const;
    void trimEx();
    void rTrimEx();
    void lTrimEx();

    // Whether the text reads as a number by the user's locale (or the C locale).
    bool IsNumber() const;
    // The number rounded half to even; 0 when the text is no 32-bit number.
    qint32 toLong() const;
    // Position from 1 of the first occurrence (exact case); 0 when absent.
    int indexOf(const QString& sSubstring) const;
    bool startsWith(const QString& sPrefix) const;
    bool contains(const QString& subString) const;
    // Cuts the text back to the last sChar (and that too when fIncluded); silent.
    QString chopUpTo(const QString& sChar, bool fIncluded);
    bool endsWith(const QString& sSuffix) const;
    // Positions from 0, endIndex excluded; without endIndex, to the end.
    std::shared_ptr<CString> subString(int beginIndex, std::optional<int> endIndex = std::nullopt) const;
    // One item per subfield under its letter as key; no list for a text that
    // is not in subfield form.
    std::shared_ptr<CStringList> getSubFields() const;

    const QString& Text() const { return m_text; }
    // Tells the presenters even when the text stays the same.
    void setText(const QString& value);

    // The text up to and including its first NUL; one NUL added when it has none.
    QString toStringZ() const;
    // Whether the letter is among getDelims, without regard to letter case.
    bool hasSubfield(const QString& aSubfield) const;
    // Overlapping occurrences; Comparison 0 exact, 1 without regard to case.
    int Occs(const QString& subString, int Comparison = 0) const;
    bool IsisFormated() const;
    // The letters after each "^", in order.
    QString getDelims() const;
    // A one-character (or empty) separator splits at each occurrence and drops
    // an empty first and an empty last piece; a longer one is a set of separators.
    std::shared_ptr<CStringList> Parse(const QString& sSeparator) const;
    // A new value with every occurrence replaced; this text stays as it is,
    // yet its presenters are told (callers rely on the notice).
    std::shared_ptr<CString> replace(const QString& sOldText, const QString& sNewText);
    // Windows-1252 bytes, one per character.
    QByteArray toCharArray() const;
    // From Windows-1252 bytes; presenters get only Changed.
    void fromCharArray(const QByteArray& charArray);

    // One letter: its value; several: their values joined in the order given.
    QString SubField(const QString& sDelim) const;
    // Replaces the value of "^" + sDelim (exact case) or appends the subfield; silent.
    void setSubField(const QString& sDelim, const QString& sNewValue);
    // fReversed True: ascending by letter (without regard to case); False: descending.
    void sortSubFields(bool fReversed);
    bool allSubFieldsEmpty() const;
    void removeSubField(const QString& sDelim);
    void Clear();
    // 1 to Length from the start, -1 to -Length from the end; otherwise empty.
    std::shared_ptr<CString> charAt(int Index) const;
    // Reads the whole file through setText (so it tells).
    void ReadFile(const QString& sPath);
    // The custom resource, trimmed; silent.
    CString& fromResType(int ResId, const QString& resType);
    // The text without the separators (Parse, then joined); silent.
    CString& implode(const QString& Separators);
    // Writes the text as a string value when the key exists; a missing key is not created.
    void saveToRegistry(qint32 Root, const QString& AbsoluteKeyPath, const QString& Name) const;

    void subscribeMe(const std::shared_ptr<IValuePresenter>& Observer) override;
    QVariant Value() const override;
    // Only a text is taken; any other value is ignored.
    void setValue(const QVariant& value) override;
    // Only a CString is taken (its text); any other object is ignored.
    void setValue(const ObjectRef& value) override;

private:
    void notifyBefore();
    void notifyChanged();
    // Notifies around storing the new text.
    void change(const QString& text);
    void convert(int how);

    QString m_text;
    std::unique_ptr<CValuePresenters> m_presenters;
};
