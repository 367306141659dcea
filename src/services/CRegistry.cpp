/*
 * Wraps one registry root and one current key on top of RegistryStore, where values are addressed
 * by root, path and name. An open key is only state kept here: a non-zero number, a path and a
 * write flag, set together by open and cleared together by CloseKey. Reads fetch through lookup
 * and convert with GConvert; writes ask writable first and return false without an open, writable
 * key. KeyExists and ValueExists need no open key.
 */
#include "services/CRegistry.h"

#include "core/ErrorGuard.h"
#include "core/GConvert.h"
#include "core/registry/RegistryStore.h"

#include <QLocale>

namespace {

// Numbers run from 1 to 0x7fffffff and then start again at 1, so 0 stays free to mean "no key
// open" and the signed counter does not overflow. The counter is shared by all CRegistry objects.
qint32 nextHandle()
{
    static qint32 handle = 0;
    handle = handle == 0x7fffffff ? 1 : handle + 1;
    return handle;
}

const QString kDateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

} // namespace

CRegistry::CRegistry() : m_root(HKEY_CURRENT_USER) {}

CRegistry::~CRegistry()
{
    guardedRelease("CRegistry", "Class_Terminate", [&] { CloseKey(); });
}

void CRegistry::setRootKey(qint32 newRoot)
{
    guarded("CRegistry", "RootKey", [&] {
        // The current path was found under the old root, so it must be dropped before the root
        // changes; otherwise later reads and writes would use that path under the new root.
        CloseKey();
        m_root = newRoot;
    });
}

bool CRegistry::writable() const
{
    return m_currentKey != 0 && m_writable && RegistryStore::isWritableRoot(m_root);
}

QVariant CRegistry::lookup(const QString& name) const
{
    if (m_currentKey == 0)
        return {};
    if (const auto text = RegistryStore::text(m_root, m_currentPath, name))
        return *text;
    // Only a value that is not text gets here. A number is returned as such; other types end as an
    // empty QVariant, just like a missing value.
    const auto v = RegistryStore::value(m_root, m_currentPath, name);
    if (v && v->isNumber())
        return v->number;
    return {};
}

bool CRegistry::KeyExists(const QString& absoluteKeyPath)
{
    return guarded("CRegistry", "KeyExists", false,
                   [&] { return RegistryStore::keyExists(m_root, absoluteKeyPath); });
}

QString CRegistry::ReadString(const QString& name)
{
    return guarded("CRegistry", "ReadString", QString(),
                   [&] { return GConvert::toText(lookup(name)); });
}

bool CRegistry::WriteString(const QString& name, const QString& value)
{
    return guarded("CRegistry", "WriteString", false, [&] {
        return writable()
            && RegistryStore::setText(m_root, m_currentPath, name, value);
    });
}

bool CRegistry::WriteDate(const QString& name, const QDateTime& value)
{
    // The date is kept as text to the second, for example "2024-03-05 14:07:09", so milliseconds
    // are lost. ReadDate tries this same format first.
    return guarded("CRegistry", "WriteDate", false,
                   [&] { return WriteString(name, value.toString(kDateFormat)); });
}

QDateTime CRegistry::ReadDate(const QString& name)
{
    const QString text = ReadString(name).trimmed();
    QDateTime d = QDateTime::fromString(text, kDateFormat);
    if (!d.isValid())
        d = QDateTime::fromString(text, Qt::ISODate);
    // The last two attempts accept text written in the system's short format, first with a time,
    // then as a bare day, which becomes the start of that day.
    if (!d.isValid())
        d = QLocale::system().toDateTime(text, QLocale::ShortFormat);
    if (!d.isValid()) {
        const QDate day = QLocale::system().toDate(text, QLocale::ShortFormat);
        if (day.isValid())
            d = day.startOfDay();
    }
    return d.isValid() ? d : QDateTime::currentDateTime();
}

bool CRegistry::ReadBoolean(const QString& name)
{
    return guarded("CRegistry", "ReadBoolean", false,
                   [&] { return GConvert::toBoolean(lookup(name)); });
}

bool CRegistry::WriteBool(const QString& name, bool value)
{
    // Stored as a DWORD 1 or 0 through WriteLong, which also makes the check for a writable key.
    return guarded("CRegistry", "WriteBool", false, [&] { return WriteLong(name, value ? 1 : 0); });
}

qint32 CRegistry::ReadLong(const QString& name)
{
    return guarded("CRegistry", "ReadLong", 0, [&] { return GConvert::toLong(lookup(name)); });
}

bool CRegistry::ValueExists(const QString& keyPath, const QString& name, qint32 root)
{
    return guarded("CRegistry", "ValueExists", false, [&] {
        const auto v = RegistryStore::value(root, keyPath, name);
        return v && (v->isText() || v->isNumber());
    });
}

bool CRegistry::WriteLong(const QString& name, qint32 value)
{
    return guarded("CRegistry", "WriteLong", false, [&] {
        return writable()
            && RegistryStore::setValue(m_root, m_currentPath, name, RegValue::dword(value));
    });
}

bool CRegistry::CreateSubKey(const QString& subKey)
{
    return guarded("CRegistry", "CreateSubKey", false, [&] {
        return writable()
            && RegistryStore::createKey(m_root, m_currentPath + QLatin1Char('\\') + subKey);
    });
}

bool CRegistry::open(const QString& path, bool writable)
{
    // Checked before CloseKey, so a failed open leaves the previous key open and usable.
    if (!RegistryStore::keyExists(m_root, path))
        return false;
    CloseKey();
    m_currentKey = nextHandle();
    m_currentPath = path;
    m_writable = writable;
    return true;
}

bool CRegistry::OpenKey(const QString& absoluteKeyPath)
{
    return guarded("CRegistry", "OpenKey", false, [&] { return open(absoluteKeyPath, true); });
}

bool CRegistry::OpenKeyReadOnly(const QString& absoluteKeyPath)
{
    return guarded("CRegistry", "OpenKeyReadOnly", false,
                   [&] { return open(absoluteKeyPath, false); });
}

bool CRegistry::CloseKey()
{
    // Harmless when no key is open. The root is kept, so another key can be opened under it
    // straight away.
    m_currentKey = 0;
    m_currentPath.clear();
    m_writable = false;
    return true;
}

bool CRegistry::RemoveValue(const QString& name)
{
    return guarded("CRegistry", "RemoveValue", false, [&] {
        return writable() && RegistryStore::removeValue(m_root, m_currentPath, name);
    });
}
