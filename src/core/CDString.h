#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// A text buffer for building long texts by appending. Its capacity starts at 4096
// characters and is multiplied by 4 whenever an append does not fit. Positions count
// from 1; searches give -1 when nothing is found.
class CDString {
public:
    static constexpr int kDefaultCapacity = 4096;

    CDString();

    void append(const QString& str);
    // The one character at index, or "" outside 1..Length.
    QString charAt(int index) const;
    // The content as Windows-1252 bytes.
    QByteArray toCharArray() const;
    CDString replace(const QString& oldChar, const QString& newChar) const;
    CDString toLowerCase() const;
    CDString toUpperCase() const;
    static CDString valueOfBool(bool value);
    static CDString valueOfLong(qint32 value);
    static CDString valueOfInt(qint16 value);
    static CDString valueOfDouble(double value);
    static CDString valueOfSingle(float value);
    // Without leading and trailing blanks (code 32 only).
    CDString trim() const;
    // Characters srcBegin..srcEnd as Windows-1252 bytes; False (dst untouched) outside the content.
    bool getBytes(int srcBegin, int srcEnd, QByteArray& dst) const;
    bool equals(const CDString& aCDString) const;
    // Text files are UTF-8; a file that cannot be read leaves the buffer empty.
    void load(const QString& fileName);
    // Each byte of the file becomes one Windows-1252 character.
    void loadBinary(const QString& fileName);
    // The document at "http://" host "/" fileName; empty when it cannot be fetched.
    void loadHTTP(const QString& host, const QString& fileName);
    // Creates or replaces the file (UTF-8); True when all of it was written.
    bool save(const QString& fileName) const;
    bool equalsIgnoreCase(const CDString& aCDString) const;
    bool equalsText(const QString& aString) const;
    bool equalsIgnoreCaseText(const QString& aString) const;
    int compareTo(const CDString& aCDString) const;
    int compareToIgnoreCase(const CDString& aCDString) const;
    bool regionMatches(bool ignoreCase, int toffset, const CDString* otherString, int ooffset,
                       int compareLength) const;
    // Characters beginIndex..endIndex inclusive (to the end without endIndex).
    QString subStringText(int beginIndex, std::optional<int> endIndex = std::nullopt) const;
    CDString subString(int beginIndex, std::optional<int> endIndex = std::nullopt) const;
    bool startsWith(const CDString& prefix) const;
    bool endsWith(const CDString& suffix) const;
    bool startsWithText(const QString& prefix) const;
    bool endsWithText(const QString& suffix) const;
    int indexOf(const CDString& subString) const;
    int lastIndexOf(const CDString& subString) const;
    int indexOfText(const QString& subString) const;
    int lastIndexOfText(const QString& subString) const;
    // Sum of code(i) * 31^(n - i) over the Windows-1252 codes, in double precision.
    double hashCode() const;
    QString toString() const;
    int Length() const;
    int getCapacity() const;
    // Grows to exactly newSize when that is larger; never shrinks.
    void setCapacity(int newSize);
    void Clear();

private:
    static CDString from(const QString& text);
    void grow(qint64 newCapacity);

    QString m_text;
    int m_capacity = kDefaultCapacity;
};
