#include "services/GApp.h"

#include "AppVersion.h"
#include "core/ErrorGuard.h"
#include "platform/registry/RegistryStore.h"
#include "services/GString.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString productTitle()
{
    const QString title = GString::hasString(8700) ? GString::rcString(8700) : QString();
    return title.isEmpty() ? QStringLiteral(BM_PRODUCT_TITLE) : title;
}

QString programKey()
{
    return QStringLiteral("Software\\") + QStringLiteral(BM_COMPANY_NAME) + QLatin1Char('\\')
        + productTitle() + QLatin1Char('\\');
}

} // namespace

namespace GApp {

QString DataFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base + QStringLiteral(BM_PRODUCT_TITLE) + QLatin1Char('/');
}

QString CareerLogPath() { return DataFolder() + QStringLiteral("CLog.mst"); }

int versionMajor() { return BM_VERSION_MAJOR; }
int versionMinor() { return BM_VERSION_MINOR; }
int versionRevision() { return BM_VERSION_REVISION; }

QString exeBaseName()
{
    const QString path = QCoreApplication::applicationFilePath();
    if (path.isEmpty())
        return QStringLiteral("brandelmosquin");
    return QFileInfo(path).completeBaseName();
}

QStringList copyDebugFiles(const QStringList& paths)
{
    return guarded("GApp", "copyDebugFiles", QStringList(), [&] {
        QStringList files;
        for (const QString& p : paths)
            if (QFileInfo::exists(p))
                files << p;
        return files;
    });
}

QVariant regGetKeyEx(qint32 root, const QString& keyPath, const QString& valueName)
{
    return guarded("GApp", "regGetKeyEx", QVariant(), [&]() -> QVariant {
        if (!RegistryStore::keyExists(root, keyPath))
            return -1;
        const auto v = RegistryStore::value(root, keyPath, valueName);
        if (!v)
            return -1;
        if (v->isText())
            return v->text;
        if (v->isNumber())
            return v->number;
        return -1;
    });
}

QVariant regGetValue(const QString& valueName, const QVariant& defaultValue)
{
    return guarded("GApp", "regGetValue", defaultValue, [&] {
        const QVariant v = regGetKeyEx(HKEY_CURRENT_USER, RegistryRootKey(), valueName);
        if (!v.isValid() || (v.typeId() == QMetaType::Int && v.toInt() == -1))
            return defaultValue;
        return v;
    });
}

qint32 regSetValue(const QString& valueName, const QString& text, qint32 number)
{
    try {
        const QString key = RegistryRootKey();
        if (!RegistryStore::keyExists(HKEY_CURRENT_USER, key))
            return 2;
        const RegValue value = text.isEmpty() ? RegValue::dword(number) : RegValue::sz(text);
        return RegistryStore::setValue(HKEY_CURRENT_USER, key, valueName, value) ? 0 : -1;
    } catch (...) {
        return -1;
    }
}

QString RegistryRootKey()
{
    return QStringLiteral("software\\") + QStringLiteral(BM_COMPANY_NAME) + QLatin1Char('\\')
        + productTitle() + QStringLiteral("\\Conf");
}

bool KeyExists()
{
    return guarded("GApp", "KeyExists", false,
                   [] { return RegistryStore::keyExists(HKEY_CURRENT_USER, programKey()); });
}

bool createKey()
{
    return guarded("GApp", "createKey", false, [] {
        if (!RegistryStore::createKey(HKEY_CURRENT_USER, QStringLiteral("Software")))
            return false;
        RegistryStore::createKey(HKEY_CURRENT_USER, programKey() + QStringLiteral("Conf"));
        return true;
    });
}

} // namespace GApp
