#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <sys/mount.h>

// The two ways a folder refuses a write, with the string of the reason the person is told.
struct DiskTrouble {
    const char* what;
    bool readOnly;
    int reason; // why, as the messages say it
    int advice; // what to do about it
};
inline const DiskTrouble diskTroubles[] = {{"full disk", false, 48400, 48404}, {"read-only folder", true, 48401, 48405}};

// A small file system of its own (tmpfs) mounted over a folder for the life of
// the object, to meet a really full disk or a read-only folder. Mounting needs
// the right to; where it is missing, mounted() is False and the test skips.
class SmallDisk {
public:
    explicit SmallDisk(const QString& folder, int kilobytes = 512)
        : m_folder(QDir(folder).absolutePath()), m_options("size=" + QByteArray::number(kilobytes) + "k")
    {
        QDir().mkpath(m_folder);
        m_mounted = ::mount("tmpfs", QFile::encodeName(m_folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                            m_options.constData())
            == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }
    QString folder() const { return m_folder; }

    // Takes every free byte, so the next write that needs room fails.
    void fill() const
    {
        QFile filler(m_folder + QStringLiteral("/.filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            return;
        const QByteArray block(4096, '\0');
        while (filler.write(block) == block.size()) {
        }
        const QByteArray byte(1, '\0');
        while (filler.write(byte) == 1) {
        }
    }
    bool makeReadOnly() const
    {
        return ::mount(nullptr, QFile::encodeName(m_folder).constData(), nullptr, MS_REMOUNT | MS_RDONLY,
                       m_options.constData())
            == 0;
    }

    // Fills the disk or makes it read-only; False when it could not.
    bool bringOn(const DiskTrouble& trouble) const
    {
        if (trouble.readOnly)
            return makeReadOnly();
        fill();
        return true;
    }

private:
    QString m_folder;
    QByteArray m_options;
    bool m_mounted = false;
};

#define SKIP_WITHOUT_SMALL_DISK(disk)                                                                   \
    if (!(disk).mounted())                                                                              \
    GTEST_SKIP() << "no small file system can be mounted here (it needs mount rights)"
