#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Helpers shared by the fuzz targets: a private scratch folder (in memory when
// /dev/shm is there), the input as bytes or text, and a check that aborts so
// that libFuzzer keeps the input.
namespace FuzzSupport {

inline QTemporaryDir& scratch()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/bmfuzz-XXXXXX")
                                                                       : QDir::tempPath() + QStringLiteral("/bmfuzz-XXXXXX"));
    return dir;
}

// Whatever the code under test writes beside its input (error logs, settings)
// goes to the scratch folder, never to the user's own folders.
inline const bool privateFolders = [] {
    const QByteArray root = QFile::encodeName(scratch().path());
    qputenv("HOME", root);
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    return true;
}();

inline QString path(const QString& name)
{
    return scratch().filePath(name);
}

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

inline QString text(const uint8_t* data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

inline bool writeFile(const QString& file, const QByteArray& content)
{
    QFile f(file);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
}

// The input cut in two: its first two bytes (little-endian) give the length
// of the first part.
inline void split(const QByteArray& in, QByteArray& first, QByteArray& second)
{
    if (in.size() < 2) {
        first.clear();
        second.clear();
        return;
    }
    const qsizetype n = quint8(in.at(0)) | (qsizetype(quint8(in.at(1))) << 8);
    first = in.mid(2, n);
    second = in.mid(2 + first.size());
}

// The one application object of a target that needs one (Qt's core, GUI or
// widgets), on the off-screen platform.
template <class App>
App& application(const char* name)
{
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(name), nullptr};
    static App* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new App(argc, argv);
    }();
    return *app;
}

#define FUZZ_CHECK(condition)                                                                                       \
    do {                                                                                                            \
        if (!(condition))                                                                                           \
            std::abort();                                                                                           \
    } while (false)

} // namespace FuzzSupport
