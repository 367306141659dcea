#include "core/registry/RegistryStore.h"

#include "core/GSafeFile.h"
#include "core/GString.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <utility>
#include <vector>

RegValue RegValue::sz(const QString& text)
{
    RegValue v;
    v.type = REG_SZ;
    v.text = text;
    return v;
}

RegValue RegValue::dword(qint32 number)
{
    RegValue v;
    v.type = REG_DWORD;
    v.number = number;
    return v;
}

RegValue RegValue::other(quint32 type, const QByteArray& bytes)
{
    RegValue v;
    v.type = type;
    v.bytes = bytes;
    return v;
}

namespace {

struct Key {
    QString name;
    std::vector<std::pair<QString, RegValue>> values;
    std::vector<Key> keys;

    Key* child(const QString& n)
    {
        for (Key& k : keys)
            if (k.name.compare(n, Qt::CaseInsensitive) == 0)
                return &k;
        return nullptr;
    }
    RegValue* find(const QString& n)
    {
        for (auto& [name, v] : values)
            if (name == n)
                return &v;
        return nullptr;
    }
};

struct State {
    bool loaded = false;
    int batches = 0;
    bool unsaved = false;
    QString failure; // why the last write of the file failed; "" after one that worked
    QString keptAside; // where a file that could not be read went; "" once told
    QString overridePath;
    Key root;
    std::function<std::optional<FileAssociation>(const QString&)> associations;
    QHash<QString, std::optional<FileAssociation>> associationCache;
};

State& state()
{
    static State s;
    return s;
}

QStringList segments(const QString& path)
{
    return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

Key* walk(Key& from, const QString& path)
{
    Key* k = &from;
    for (const QString& s : segments(path)) {
        k = k->child(s);
        if (!k)
            return nullptr;
    }
    return k;
}

QJsonObject toJson(const Key& key)
{
    QJsonObject o;
    o.insert(QStringLiteral("name"), key.name);
    QJsonArray values;
    for (const auto& [name, v] : key.values) {
        QJsonObject jv;
        jv.insert(QStringLiteral("name"), name);
        jv.insert(QStringLiteral("type"), static_cast<qint64>(v.type));
        if (v.isText())
            jv.insert(QStringLiteral("text"), v.text);
        else if (v.isNumber())
            jv.insert(QStringLiteral("number"), v.number);
        else
            jv.insert(QStringLiteral("bytes"), QString::fromLatin1(v.bytes.toBase64()));
        values.append(jv);
    }
    o.insert(QStringLiteral("values"), values);
    QJsonArray keys;
    for (const Key& k : key.keys)
        keys.append(toJson(k));
    o.insert(QStringLiteral("keys"), keys);
    return o;
}

bool fromJson(const QJsonObject& o, Key& key)
{
    key.name = o.value(QStringLiteral("name")).toString();
    for (const QJsonValue& jv : o.value(QStringLiteral("values")).toArray()) {
        const QJsonObject v = jv.toObject();
        const QJsonValue type = v.value(QStringLiteral("type"));
        if (!type.isDouble() || type.toDouble() < 0)
            return false;
        RegValue value;
        value.type = static_cast<quint32>(type.toInteger());
        if (value.isText())
            value.text = v.value(QStringLiteral("text")).toString();
        else if (value.isNumber())
            value.number = static_cast<qint32>(v.value(QStringLiteral("number")).toInteger());
        else
            value.bytes = QByteArray::fromBase64(v.value(QStringLiteral("bytes")).toString().toLatin1());
        key.values.emplace_back(v.value(QStringLiteral("name")).toString(), value);
    }
    for (const QJsonValue& jk : o.value(QStringLiteral("keys")).toArray()) {
        if (!jk.isObject())
            return false;
        Key child;
        if (!fromJson(jk.toObject(), child))
            return false;
        key.keys.push_back(std::move(child));
    }
    return true;
}

Key& currentUser()
{
    State& s = state();
    if (s.loaded)
        return s.root;
    s.loaded = true;
    s.root = Key();
    const QString path = RegistryStore::filePath();
    QFile file(path);
    if (!file.exists())
        return s.root;
    QJsonParseError error{};
    error.error = QJsonParseError::UnterminatedObject;
    QJsonDocument doc;
    if (file.open(QIODevice::ReadOnly)) {
        doc = QJsonDocument::fromJson(file.readAll(), &error);
        file.close();
    }
    Key root;
    if (error.error == QJsonParseError::NoError && doc.isObject()
        && fromJson(doc.object().value(QStringLiteral("HKEY_CURRENT_USER")).toObject(), root)) {
        s.root = std::move(root);
    } else {
        // A file that cannot be read is kept aside (a file kept before too) rather
        // than overwritten by the next change, and the person is to be told.
        QString aside = path + QStringLiteral(".bad");
        for (int n = 2; QFileInfo::exists(aside); ++n)
            aside = path + QStringLiteral(".bad-") + QString::number(n);
        s.keptAside = QFile::rename(path, aside) ? aside : path;
    }
    return s.root;
}

bool save(const Key& root)
{
    const QString path = RegistryStore::filePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QJsonObject doc;
    doc.insert(QStringLiteral("format"), 1);
    doc.insert(QStringLiteral("HKEY_CURRENT_USER"), toJson(root));
    // Replaced whole or not at all: a full disk keeps the settings written before.
    const bool written = GSafeFile::write(path, QJsonDocument(doc).toJson(QJsonDocument::Indented));
    state().failure = written ? QString() : GSafeFile::lastReason();
    return written;
}

// Applies a change to a copy and keeps it only when the file took it.
template <class F>
bool change(F&& edit)
{
    Key copy = currentUser();
    if (!edit(copy))
        return false;
    if (state().batches > 0) {
        state().root = std::move(copy);
        state().unsaved = true;
        return true;
    }
    if (!save(copy))
        return false;
    state().root = std::move(copy);
    return true;
}

// The read-only classes view: ".rtf" and ".pdf" with their default value (the
// class name), and "<class>\Shell\Open\Command" with the command line.
std::optional<FileAssociation> association(const QString& extension)
{
    // Asked once per extension and run: the desktop's answer may take an outside program.
    auto& cache = state().associationCache;
    const auto it = cache.constFind(extension);
    if (it != cache.constEnd())
        return *it;
    const auto found = state().associations ? state().associations(extension)
                                            : FileAssociations::forExtension(extension);
    cache.insert(extension, found);
    return found;
}

struct ClassesAnswer {
    bool exists = false;
    std::optional<QString> defaultValue;
};

ClassesAnswer classesView(const QString& path)
{
    const QStringList parts = segments(path);
    if (parts.isEmpty())
        return {true, std::nullopt};
    for (const char* ext : {"rtf", "pdf"}) {
        const auto a = association(QLatin1String(ext));
        if (!a)
            continue;
        if (parts.size() == 1 && parts[0].compare(QLatin1Char('.') + QLatin1String(ext), Qt::CaseInsensitive) == 0)
            return {true, a->className};
        if (parts[0].compare(a->className, Qt::CaseInsensitive) != 0)
            continue;
        static const QStringList tail{QStringLiteral("Shell"), QStringLiteral("Open"),
                                      QStringLiteral("Command")};
        bool prefix = parts.size() <= tail.size() + 1;
        for (int i = 1; prefix && i < parts.size(); ++i)
            prefix = parts[i].compare(tail[i - 1], Qt::CaseInsensitive) == 0;
        if (!prefix)
            continue;
        if (parts.size() == tail.size() + 1)
            return {true, a->command};
        return {true, std::nullopt};
    }
    return {};
}

} // namespace

namespace RegistryStore {

std::optional<QString> text(qint32 root, const QString& keyPath, const QString& name)
{
    const auto v = value(root, keyPath, name);
    if (!v || !v->isText())
        return std::nullopt;
    return GString::upToNul(v->text);
}

bool setText(qint32 root, const QString& keyPath, const QString& name, const QString& text)
{
    return setValue(root, keyPath, name, RegValue::sz(text + QChar(0)));
}

} // namespace RegistryStore

namespace RegistryStore {

QString filePath()
{
    if (!state().overridePath.isEmpty())
        return state().overridePath;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/brandelmosquin/registry.json");
}

bool isWritableRoot(qint32 root) { return root == HKEY_CURRENT_USER; }

Batch::Batch() { ++state().batches; }

Batch::~Batch()
{
    State& s = state();
    if (--s.batches > 0 || !s.unsaved)
        return;
    // Not written: the values stay in memory and the next change tries again.
    s.unsaved = !save(s.root);
}

QString lastFailure() { return state().failure; }

QString takeKeptAside()
{
    currentUser();
    return std::exchange(state().keptAside, QString());
}

bool keyExists(qint32 root, const QString& keyPath)
{
    if (root == HKEY_CURRENT_USER)
        return walk(currentUser(), keyPath) != nullptr;
    if (root == HKEY_CLASSES_ROOT)
        return classesView(keyPath).exists;
    return false;
}

bool createKey(qint32 root, const QString& keyPath)
{
    if (root != HKEY_CURRENT_USER)
        return keyExists(root, keyPath);
    if (keyExists(root, keyPath))
        return true;
    return change([&](Key& top) {
        Key* k = &top;
        for (const QString& s : segments(keyPath)) {
            Key* next = k->child(s);
            if (!next) {
                Key fresh;
                fresh.name = s;
                k->keys.push_back(std::move(fresh));
                next = &k->keys.back();
            }
            k = next;
        }
        return true;
    });
}

std::optional<RegValue> value(qint32 root, const QString& keyPath, const QString& name)
{
    if (root == HKEY_CURRENT_USER) {
        Key* k = walk(currentUser(), keyPath);
        if (!k)
            return std::nullopt;
        if (RegValue* v = k->find(name))
            return *v;
        return std::nullopt;
    }
    if (root == HKEY_CLASSES_ROOT && name.isEmpty()) {
        const ClassesAnswer a = classesView(keyPath);
        if (a.defaultValue)
            return RegValue::sz(*a.defaultValue);
    }
    return std::nullopt;
}

bool setValue(qint32 root, const QString& keyPath, const QString& name, const RegValue& v)
{
    if (root != HKEY_CURRENT_USER || !keyExists(root, keyPath))
        return false;
    return change([&](Key& top) {
        Key* k = walk(top, keyPath);
        if (RegValue* existing = k->find(name))
            *existing = v;
        else
            k->values.emplace_back(name, v);
        return true;
    });
}

bool removeValue(qint32 root, const QString& keyPath, const QString& name)
{
    if (root != HKEY_CURRENT_USER || !value(root, keyPath, name))
        return false;
    return change([&](Key& top) {
        Key* k = walk(top, keyPath);
        std::erase_if(k->values, [&](const auto& e) { return e.first == name; });
        return true;
    });
}

} // namespace RegistryStore

namespace RegistryStoreTesting {

void useFile(const QString& path)
{
    // Changes held for the old file go to it first.
    if (state().unsaved) {
        state().unsaved = false;
        save(state().root);
    }
    state().overridePath = path;
    state().loaded = false;
    state().keptAside.clear();
}

void setAssociations(std::function<std::optional<FileAssociation>(const QString&)> lookup)
{
    state().associations = std::move(lookup);
    state().associationCache.clear();
}

} // namespace RegistryStoreTesting
