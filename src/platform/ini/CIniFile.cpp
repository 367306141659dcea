/*
 * Turns typed reads and writes of ini values into calls of ProfileFile, which does the file work.
 * The file name must be set first, as path() raises without one, and nothing read is cached here.
 * Numbers travel as text and booleans as numbers, so PutBoolean runs through PutNumber and
 * PutString, and GetBoolean rests on GetNumber.
 */
#include "platform/ini/CIniFile.h"

#include "core/CException.h"
#include "core/GConvert.h"
#include "platform/ini/ProfileFile.h"

void CIniFile::setFileName(const QVariant& vNewValue) { m_fileName = GConvert::toText(vNewValue); }

const QString& CIniFile::path() const
{
    if (m_fileName.isEmpty())
        raiseError(5, QStringLiteral("CIniFile"), QStringLiteral("No ini file name was given"));
    return m_fileName;
}

QString CIniFile::GetString(const QString& sSection, const QString& sKey, const QString& sDefault)
{
    return ProfileFile::read(path(), sSection, sKey).value_or(sDefault);
}

qint32 CIniFile::GetNumber(const QString& sSection, const QString& sKey, qint32 lDefault)
{
    const auto value = ProfileFile::read(path(), sSection, sKey);
    // An empty value counts as missing here, whereas GetString returns it as empty text.
    if (!value || value->isEmpty())
        return lDefault;
    const QString& t = *value;
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        negative = t[i++] == QLatin1Char('-');
    int base = 10;
    if (i + 1 < t.size() && t[i] == QLatin1Char('0') && (t[i + 1] == QLatin1Char('x') || t[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    // Unsigned, so that overflow wraps instead of being undefined: "4294967295" comes out as -1.
    quint32 n = 0;
    for (; i < t.size(); ++i) {
        // The index is the digit's value, so base 10 stops at a letter ("12ab" gives 12) while
        // "0x1F" gives 1 * 16 + 15 = 31.
        const int digit = QStringLiteral("0123456789abcdef").indexOf(t[i].toLower());
        if (digit < 0 || digit >= base)
            break;
        n = n * static_cast<quint32>(base) + static_cast<quint32>(digit); // wraps as the system's does
    }
    return static_cast<qint32>(negative ? 0u - n : n);
}

void CIniFile::PutString(const QString& sSection, const QString& sKey, const QVariant& sValue)
{
    const QString& file = path();
    ProfileFile::write(file, sSection, sKey,
                       sValue.isValid() ? std::optional<QString>(GConvert::toText(sValue)) : std::nullopt);
}

void CIniFile::PutNumber(const QString& sSection, const QString& sKey, qint32 lValue)
{
    PutString(sSection, sKey, QString::number(lValue));
}

void CIniFile::PutBoolean(const QString& sSection, const QString& sKey, bool fValue)
{
    PutNumber(sSection, sKey, fValue ? -1 : 0);
}

bool CIniFile::GetBoolean(const QString& sSection, const QString& sKey, bool fDefault)
{
    // The text "True" starts with no number and so reads as false, whatever the default.
    return GetNumber(sSection, sKey, fDefault ? -1 : 0) != 0;
}
