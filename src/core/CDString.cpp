#include "core/CDString.h"

#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "core/GCodePage.h"
#include "core/GSafeFile.h"
#include "core/MInet.h"

#include <QFile>
#include <QLocale>
#include <limits>

namespace {

constexpr qint32 kIndexError = vbObjectError + 0x200;

int sign(int comparison) { return comparison < 0 ? -1 : (comparison > 0 ? 1 : 0); }

// Positions count from 1 in the buffer's interface; Qt's searches from 0.
int fromQtIndex(qsizetype index) { return index < 0 ? -1 : static_cast<int>(index) + 1; }

QLocale numberLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

} // namespace

CDString::CDString() { m_text.reserve(kDefaultCapacity); }

CDString CDString::from(const QString& text)
{
    CDString buffer;
    buffer.append(text);
    return buffer;
}

void CDString::grow(qint64 newCapacity)
{
    if (newCapacity > std::numeric_limits<qint32>::max())
        raiseError(6, QStringLiteral("CDString"), QStringLiteral("Overflow"));
    m_text.reserve(static_cast<qsizetype>(newCapacity));
    m_capacity = static_cast<int>(newCapacity);
}

void CDString::append(const QString& str)
{
    guarded("CDString", "append", [&] {
        const qint64 needed = qint64(m_text.size()) + str.size();
        if (needed > m_capacity) {
            qint64 capacity = m_capacity;
            while (capacity <= needed)
                capacity *= 4;
            grow(capacity);
        }
        m_text.append(str);
    });
}

QString CDString::charAt(int index) const
{
    if (index < 1 || index > m_text.size())
        return {};
    return QString(m_text.at(index - 1));
}

QByteArray CDString::toCharArray() const { return GCodePage::toAnsi(m_text); }

CDString CDString::replace(const QString& oldChar, const QString& newChar) const
{
    if (oldChar.isEmpty())
        return from(m_text);
    return from(QString(m_text).replace(oldChar, newChar, Qt::CaseSensitive));
}

CDString CDString::toLowerCase() const { return from(m_text.toLower()); }
CDString CDString::toUpperCase() const { return from(m_text.toUpper()); }

CDString CDString::valueOfBool(bool value)
{
    return from(value ? QStringLiteral("True") : QStringLiteral("False"));
}

CDString CDString::valueOfLong(qint32 value) { return from(numberLocale().toString(value)); }
CDString CDString::valueOfInt(qint16 value) { return from(numberLocale().toString(value)); }

CDString CDString::valueOfDouble(double value)
{
    return from(numberLocale().toString(value, 'g', QLocale::FloatingPointShortest));
}

CDString CDString::valueOfSingle(float value)
{
    // Seven significant digits, as a single-precision number is written.
    return from(numberLocale().toString(static_cast<double>(value), 'g', 7));
}

CDString CDString::trim() const
{
    qsizetype begin = 0;
    qsizetype end = m_text.size();
    while (begin < end && m_text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && m_text.at(end - 1) == QLatin1Char(' '))
        --end;
    return from(m_text.mid(begin, end - begin));
}

bool CDString::getBytes(int srcBegin, int srcEnd, QByteArray& dst) const
{
    if (srcBegin < 1 || srcBegin > srcEnd || srcEnd > m_text.size())
        return false;
    dst = GCodePage::toAnsi(m_text.mid(srcBegin - 1, srcEnd - srcBegin + 1));
    return true;
}

bool CDString::equals(const CDString& aCDString) const { return m_text == aCDString.m_text; }

void CDString::load(const QString& fileName)
{
    Clear();
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly))
        append(QString::fromUtf8(file.readAll()));
}

void CDString::loadBinary(const QString& fileName)
{
    Clear();
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly))
        append(GCodePage::fromAnsi(file.readAll()));
}

void CDString::loadHTTP(const QString& host, const QString& fileName)
{
    Clear();
    QString address = QStringLiteral("http://");
    address += host.endsWith(QLatin1Char('/')) ? host.chopped(1) : host;
    address += QLatin1Char('/');
    address += fileName.startsWith(QLatin1Char('/')) ? fileName.mid(1) : fileName;
    append(MInet::DownloadFTPFile(address));
}

bool CDString::save(const QString& fileName) const
{
    return guarded("CDString", "save", false, [&] {
        GSafeFile::NewFile file(fileName);
        if (!GSafeFile::open(file))
            raiseError(75, QStringLiteral("CDString"),
                       QStringLiteral("Path/File access error: ") + GSafeFile::lastReason());
        return GSafeFile::put(file, m_text.toUtf8()) && GSafeFile::commit(file);
    });
}

bool CDString::equalsIgnoreCase(const CDString& aCDString) const
{
    return equalsIgnoreCaseText(aCDString.m_text);
}

bool CDString::equalsText(const QString& aString) const { return m_text == aString; }

bool CDString::equalsIgnoreCaseText(const QString& aString) const
{
    return m_text.toUpper() == aString.toUpper();
}

int CDString::compareTo(const CDString& aCDString) const
{
    return sign(m_text.compare(aCDString.m_text, Qt::CaseSensitive));
}

int CDString::compareToIgnoreCase(const CDString& aCDString) const
{
    return sign(m_text.toLower().compare(aCDString.m_text.toLower(), Qt::CaseSensitive));
}

bool CDString::regionMatches(bool ignoreCase, int toffset, const CDString* otherString, int ooffset,
                             int compareLength) const
{
    return guarded("CDString", "regionMatches", false, [&] {
        if (!otherString)
            raiseError(kIndexError, QStringLiteral("CDString.regionMatches"),
                       QStringLiteral("NullPointer Exeption"));
        // A region fits when its last character lies inside the text.
        const auto fits = [compareLength](int offset, int length) {
            return offset >= 1 && compareLength >= 0 && qint64(offset) + compareLength - 1 <= length;
        };
        if (!fits(toffset, Length()) || !fits(ooffset, otherString->Length()))
            raiseError(kIndexError, QStringLiteral("CDString.regionMatches"),
                       QStringLiteral("Index out of bounds"));
        const QString mine = m_text.mid(toffset - 1, compareLength);
        const QString theirs = otherString->m_text.mid(ooffset - 1, compareLength);
        return ignoreCase ? mine.toLower() == theirs.toLower() : mine == theirs;
    });
}

QString CDString::subStringText(int beginIndex, std::optional<int> endIndex) const
{
    if (beginIndex < 1 || (endIndex && *endIndex < beginIndex) || beginIndex > m_text.size())
        return {};
    if (!endIndex)
        return m_text.mid(beginIndex - 1);
    return m_text.mid(beginIndex - 1, *endIndex - beginIndex + 1);
}

CDString CDString::subString(int beginIndex, std::optional<int> endIndex) const
{
    return from(subStringText(beginIndex, endIndex));
}

bool CDString::startsWith(const CDString& prefix) const { return startsWithText(prefix.m_text); }
bool CDString::endsWith(const CDString& suffix) const { return endsWithText(suffix.m_text); }

bool CDString::startsWithText(const QString& prefix) const
{
    return m_text.startsWith(prefix, Qt::CaseSensitive);
}

bool CDString::endsWithText(const QString& suffix) const
{
    return m_text.endsWith(suffix, Qt::CaseSensitive);
}

int CDString::indexOf(const CDString& subString) const { return indexOfText(subString.m_text); }
int CDString::lastIndexOf(const CDString& subString) const { return lastIndexOfText(subString.m_text); }

int CDString::indexOfText(const QString& subString) const
{
    return fromQtIndex(m_text.indexOf(subString, 0, Qt::CaseSensitive));
}

int CDString::lastIndexOfText(const QString& subString) const
{
    return fromQtIndex(m_text.lastIndexOf(subString, -1, Qt::CaseSensitive));
}

double CDString::hashCode() const
{
    double hash = 0.0;
    for (char b : toCharArray())
        hash = hash * 31.0 + static_cast<unsigned char>(b);
    return hash;
}

QString CDString::toString() const { return m_text; }
int CDString::Length() const { return static_cast<int>(m_text.size()); }
int CDString::getCapacity() const { return m_capacity; }

void CDString::setCapacity(int newSize)
{
    guarded("CDString", "setCapacity", [&] {
        if (newSize > m_capacity)
            grow(newSize);
    });
}

void CDString::Clear()
{
    m_text = QString();
    m_text.reserve(kDefaultCapacity);
    m_capacity = kDefaultCapacity;
}
