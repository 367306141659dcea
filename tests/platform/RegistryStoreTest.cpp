#include "OwnDesktopAssociations.h"
#include "TempRegistry.h"
#include "TestFiles.h"

#include "core/registry/FileAssociations.h"
#include "core/registry/RegistryStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
void writeFile(const QString& path, const QByteArray& bytes) { ASSERT_TRUE(TestFiles::write(path, bytes)); }
} // namespace

TEST(RegistryStore, KeyPathsIgnoreCaseValueNamesKeepIt)
{
    TempRegistry reg;
    ASSERT_TRUE(RegistryStore::createKey(HKEY_CURRENT_USER, QStringLiteral("Software\\Pondril\\App")));
    EXPECT_TRUE(RegistryStore::keyExists(HKEY_CURRENT_USER, QStringLiteral("software\\PONDRIL\\app\\")));
    EXPECT_TRUE(RegistryStore::setValue(HKEY_CURRENT_USER, QStringLiteral("SOFTWARE\\pondril\\APP"),
                                        QStringLiteral("Name"), RegValue::sz(QStringLiteral("x"))));
    EXPECT_TRUE(RegistryStore::value(HKEY_CURRENT_USER, QStringLiteral("software\\pondril\\app"),
                                     QStringLiteral("Name")));
    EXPECT_FALSE(RegistryStore::value(HKEY_CURRENT_USER, QStringLiteral("software\\pondril\\app"),
                                      QStringLiteral("name")));
    // Writing into a missing key fails; nothing is created on the way.
    EXPECT_FALSE(RegistryStore::setValue(HKEY_CURRENT_USER, QStringLiteral("Software\\Nope"),
                                         QStringLiteral("a"), RegValue::dword(1)));
    EXPECT_FALSE(RegistryStore::keyExists(HKEY_CURRENT_USER, QStringLiteral("Software\\Nope")));
}

TEST(RegistryStore, EveryTypeSurvivesTheFileWithItsExactContents)
{
    TempRegistry reg;
    const QString key = QStringLiteral("K");
    ASSERT_TRUE(RegistryStore::createKey(HKEY_CURRENT_USER, key));
    const QString longText = QString(70000, QChar(0x00e9)) + QChar(0x4e2d);
    const RegValue values[] = {
        RegValue::sz(QStringLiteral("abc") + QChar(0)),
        RegValue::sz(longText),
        RegValue::dword(-1),
        RegValue::other(REG_EXPAND_SZ, QByteArray("%PATH%\0", 7)),
        RegValue::other(REG_BINARY, QByteArray("\x00\xff\x10", 3)),
    };
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(RegistryStore::setValue(HKEY_CURRENT_USER, key, QString::number(i), values[i]));
    reg.reload();
    for (int i = 0; i < 5; ++i) {
        const auto v = RegistryStore::value(HKEY_CURRENT_USER, key, QString::number(i));
        ASSERT_TRUE(v) << i;
        EXPECT_EQ(*v, values[i]) << i;
    }
    EXPECT_TRUE(RegistryStore::removeValue(HKEY_CURRENT_USER, key, QStringLiteral("0")));
    EXPECT_FALSE(RegistryStore::removeValue(HKEY_CURRENT_USER, key, QStringLiteral("0")));
    reg.reload();
    EXPECT_FALSE(RegistryStore::value(HKEY_CURRENT_USER, key, QStringLiteral("0")));
}

TEST(RegistryStore, DamagedFileReadsEmptyAndIsKeptAside)
{
    TempRegistry reg;
    writeFile(reg.path(), "{ not json");
    reg.reload();
    EXPECT_FALSE(RegistryStore::keyExists(HKEY_CURRENT_USER, QStringLiteral("Software")));
    EXPECT_TRUE(QFile::exists(reg.path() + QStringLiteral(".bad")));
    EXPECT_TRUE(RegistryStore::createKey(HKEY_CURRENT_USER, QStringLiteral("Software")));
    reg.reload();
    EXPECT_TRUE(RegistryStore::keyExists(HKEY_CURRENT_USER, QStringLiteral("Software")));
}

TEST(RegistryStore, OtherRootsAreReadOnlyAndMachineKeysAreMissing)
{
    TempRegistry reg;
    RegistryStoreTesting::setAssociations([](const QString& ext) -> std::optional<FileAssociation> {
        if (ext == QLatin1String("rtf"))
            return FileAssociation{QStringLiteral("writer.desktop"), QStringLiteral("writer %1")};
        return std::nullopt;
    });
    EXPECT_FALSE(RegistryStore::keyExists(HKEY_LOCAL_MACHINE, QStringLiteral("Software")));
    EXPECT_FALSE(RegistryStore::createKey(HKEY_LOCAL_MACHINE, QStringLiteral("Software")));
    const auto cls = RegistryStore::value(HKEY_CLASSES_ROOT, QStringLiteral(".RTF\\"), QString());
    ASSERT_TRUE(cls);
    EXPECT_EQ(cls->text, QStringLiteral("writer.desktop"));
    const auto cmd = RegistryStore::value(HKEY_CLASSES_ROOT,
                                          QStringLiteral("writer.desktop\\shell\\open\\command\\"), QString());
    ASSERT_TRUE(cmd);
    EXPECT_EQ(cmd->text, QStringLiteral("writer %1"));
    EXPECT_FALSE(RegistryStore::keyExists(HKEY_CLASSES_ROOT, QStringLiteral(".pdf")));
    EXPECT_FALSE(RegistryStore::setValue(HKEY_CLASSES_ROOT, QStringLiteral(".rtf"), QString(),
                                         RegValue::sz(QStringLiteral("evil"))));
}

TEST(FileAssociations, ReadsTheDesktopsDefaultsAndTheirCommands)
{
    const OwnDesktopAssociations own;
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    writeFile(data + QStringLiteral("/applications/viewer.desktop"),
              "[Desktop Entry]\nName=Viewer\nExec=viewer --open %U --icon %i\n");
    writeFile(data + QStringLiteral("/applications/other.desktop"),
              "[Desktop Entry]\nExec=other %f\n");
    writeFile(config + QStringLiteral("/mimeapps.list"),
              "[Added Associations]\napplication/pdf=other.desktop;\n"
              "[Default Applications]\napplication/pdf=missing.desktop;viewer.desktop;\n");
    const auto pdf = FileAssociations::forExtension(QStringLiteral("pdf"));
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->className, QStringLiteral("viewer.desktop"));
    EXPECT_EQ(pdf->command, QStringLiteral("viewer --open %1 --icon"));
    EXPECT_FALSE(FileAssociations::forExtension(QStringLiteral("rtf")));
    QFile::remove(config + QStringLiteral("/mimeapps.list"));
}

TEST(RegistryStore, ABatchWritesTheFileOnceWhenTheOutermostEnds)
{
    TempRegistry reg;
    const QString key = QStringLiteral("Software\\Pondril\\App");
    {
        const RegistryStore::Batch outer;
        ASSERT_TRUE(RegistryStore::createKey(HKEY_CURRENT_USER, key));
        {
            const RegistryStore::Batch inner;
            EXPECT_TRUE(RegistryStore::setValue(HKEY_CURRENT_USER, key, QStringLiteral("a"), RegValue::dword(1)));
        }
        EXPECT_TRUE(RegistryStore::setText(HKEY_CURRENT_USER, key, QStringLiteral("b"), QStringLiteral("x")));
        EXPECT_TRUE(RegistryStore::removeValue(HKEY_CURRENT_USER, key, QStringLiteral("a")));
        EXPECT_TRUE(RegistryStore::setValue(HKEY_CURRENT_USER, key, QStringLiteral("a"), RegValue::dword(2)));
        // Read back at once, not yet on disk.
        EXPECT_EQ(RegistryStore::value(HKEY_CURRENT_USER, key, QStringLiteral("a")), RegValue::dword(2));
        EXPECT_EQ(RegistryStore::text(HKEY_CURRENT_USER, key, QStringLiteral("b")), QStringLiteral("x"));
        EXPECT_FALSE(QFile::exists(reg.path()));
    }
    EXPECT_TRUE(QFile::exists(reg.path()));
    reg.reload();
    EXPECT_EQ(RegistryStore::value(HKEY_CURRENT_USER, key, QStringLiteral("a")), RegValue::dword(2));
    EXPECT_EQ(RegistryStore::text(HKEY_CURRENT_USER, key, QStringLiteral("b")), QStringLiteral("x"));
    // After the batch every change is written at once again.
    EXPECT_TRUE(RegistryStore::setValue(HKEY_CURRENT_USER, key, QStringLiteral("c"), RegValue::dword(3)));
    reg.reload();
    EXPECT_EQ(RegistryStore::value(HKEY_CURRENT_USER, key, QStringLiteral("c")), RegValue::dword(3));
}
