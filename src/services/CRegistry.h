#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

// A registry key wrapper: one root key and at most one open current key, through
// which a caller reads and writes its own values. Missing values read as the
// empty text, 0 or False. Opening another key closes the previous one; so do
// changing the root and dropping the object.
class CRegistry {
public:
    CRegistry();
    ~CRegistry();
    CRegistry(const CRegistry&) = delete;
    CRegistry& operator=(const CRegistry&) = delete;

    qint32 RootKey() const { return m_root; }
    void setRootKey(qint32 newRoot);
    // The open key's handle, 0 when none is open.
    qint32 CurrentKey() const { return m_currentKey; }
    QString CurrentPath() const { return m_currentPath; }

    bool KeyExists(const QString& absoluteKeyPath);
    // A number reads as its decimal text.
    QString ReadString(const QString& name);
    // Stored with one terminating NUL, as the system's text values are.
    bool WriteString(const QString& name, const QString& value);
    bool WriteDate(const QString& name, const QDateTime& value);
    // Not a date (missing included): the current date and time. Failures reach the caller.
    QDateTime ReadDate(const QString& name);
    bool ReadBoolean(const QString& name);
    bool WriteBool(const QString& name, bool value);
    qint32 ReadLong(const QString& name);
    // Whether that key under that root holds a text or number value of that name.
    bool ValueExists(const QString& keyPath, const QString& name, qint32 root);
    bool WriteLong(const QString& name, qint32 value);
    bool CreateSubKey(const QString& subKey);
    bool OpenKey(const QString& absoluteKeyPath);
    bool OpenKeyReadOnly(const QString& absoluteKeyPath);
    bool CloseKey();
    bool RemoveValue(const QString& name);

private:
    // Empty, the text cut at its first NUL, or the number.
    QVariant lookup(const QString& name) const;
    bool open(const QString& path, bool writable);
    bool writable() const;

    qint32 m_root;
    qint32 m_currentKey = 0;
    QString m_currentPath;
    bool m_writable = false;
};
