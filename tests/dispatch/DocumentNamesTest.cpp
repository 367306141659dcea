#include "core/GFileSystemCore.h"
#include "model/documents/GDocumentNames.h"

#include <gtest/gtest.h>

// The names of the files a person sends: from a person's or a dispatch's
// name, always a name a file can have, never a path.
TEST(DocumentNames, FilesAreNamedForTheOwnerAndSafe)
{
    struct Row {
        const char* owner;
        bool cover;
        const char* stem;
    };
    const Row rows[] = {
        {"Lucía Ferrer Gil", false, "Lucía Ferrer Gil - Currículo"},
        {"Lucía Ferrer Gil", true, "Lucía Ferrer Gil - Carta de presentación"},
        {"  Lucía   Ferrer Gil ", false, "Lucía Ferrer Gil - Currículo"},
        {"", false, "Currículo"},
        {"", true, "Carta de presentación"},
        // Separators and what no file name holds are left out.
        {"../../etc/passwd", false, "etcpasswd - Currículo"},
        {"Ana/Gil\\López", true, "AnaGilLópez - Carta de presentación"},
        {"Acme: \"ofertas\" <2024>?*|", false, "Acme ofertas 2024 - Currículo"},
        {"Ana\nGil\t", false, "AnaGil - Currículo"},
        {"/\\:*?", false, "Currículo"},
        {"...", true, "Carta de presentación"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.owner);
        const QString stem = GDocumentNames::fileStem(QString::fromUtf8(r.owner), r.cover);
        EXPECT_EQ(stem, QString::fromUtf8(r.stem));
        EXPECT_TRUE(GFileSystem::isValidFileOrFolderName(stem + QStringLiteral(".pdf")));
    }
}

TEST(DocumentNames, TitlesNameThePerson)
{
    EXPECT_EQ(GDocumentNames::title(false, QStringLiteral("Lucía Ferrer Gil")), QStringLiteral("Currículo de Lucía Ferrer Gil"));
    EXPECT_EQ(GDocumentNames::title(true, QStringLiteral(" Lucía  Ferrer Gil")),
              QStringLiteral("Carta de presentación de Lucía Ferrer Gil"));
    EXPECT_EQ(GDocumentNames::title(true, QString()), QStringLiteral("Carta de presentación"));
}
