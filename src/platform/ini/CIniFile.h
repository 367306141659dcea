#pragma once

#include <QString>
#include <QVariant>

// An ini file read and written by section and key with the Windows profile rules
// (see platform/ini/ProfileFile.h). A write that the file system refuses goes
// unnoticed, as the profile functions' results are not looked at; an unset file
// name raises to the caller.
class CIniFile {
public:
    void setFileName(const QVariant& vNewValue);

    QString GetString(const QString& sSection, const QString& sKey, const QString& sDefault);
    // The number at the start of the value (decimal, or hexadecimal after "0x");
    // a value that starts with no number reads 0; a missing or empty one the default.
    qint32 GetNumber(const QString& sSection, const QString& sKey, qint32 lDefault);
    // An unset value (an invalid QVariant) removes the key.
    void PutString(const QString& sSection, const QString& sKey, const QVariant& sValue);
    void PutNumber(const QString& sSection, const QString& sKey, qint32 lValue);
    // -1 for True, 0 for False.
    void PutBoolean(const QString& sSection, const QString& sKey, bool fValue);
    bool GetBoolean(const QString& sSection, const QString& sKey, bool fDefault);

private:
    const QString& path() const;
    QString m_fileName;
};
