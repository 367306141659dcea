/*
 * Feeds addresses, files and folders to GUrl and checks what would reach the desktop. A recorder
 * takes the place of the desktop's handler, except where a case removes it, and openedUrls() is
 * shared, so it is cleared before each count. RunUrl answers with a number: above 32 the address
 * was passed on, and 0 means it was refused, which also leaves a report. Local paths are judged by
 * where they really lead, once links and dots are resolved, and not by how they are written.
 */
#include "services/GUrl.h"

#include "TestFiles.h"
#include "TestSupport.h"
#include "services/GApp.h"
#include "services/GFileSystem.h"
#include "core/registry/RegistryStore.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

TEST(GUrl, OpensWebAndMailAddresses)
{
    TestSupport::ReportRecorder recorder;
    TestSupport::openedUrls().clear();
    EXPECT_GT(GUrl::RunUrl(QStringLiteral("https://example.com/ayuda?x=1")), 32);
    EXPECT_GT(GUrl::RunUrl(QStringLiteral("http:\\\\example.com\\docs\\a.html")), 32);
    EXPECT_GT(GUrl::RunUrl(QStringLiteral("mailto:soporte@pondril.example")), 32);
    ASSERT_EQ(TestSupport::openedUrls().size(), 3u);
    EXPECT_EQ(TestSupport::openedUrls()[0], QUrl(QStringLiteral("https://example.com/ayuda?x=1")));
    EXPECT_EQ(TestSupport::openedUrls()[1], QUrl(QStringLiteral("http://example.com/docs/a.html")));
    EXPECT_EQ(TestSupport::openedUrls()[2].scheme(), QStringLiteral("mailto"));
    EXPECT_TRUE(recorder.reports().empty());
}

// With no program to open an address, the person is told and shown it; nothing
// is reported as opened.
TEST(GUrl, AnAddressNoProgramOpensIsShownToThePerson)
{
    // Without its handler the address goes to the real desktop, so the outcome depends on the
    // machine.
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    TestSupport::modalRequests().clear();
    const qint32 result = GUrl::RunUrl(QStringLiteral("mailto:rrhh@empresa.example"));
    // The recorder has to be back before the skip or the assertion below can leave the test;
    // otherwise later cases would send mail addresses to the desktop.
    TestSupport::installUrlRecorder();
    if (result > 32)
        GTEST_SKIP() << "this machine has a mail program";
    ASSERT_EQ(TestSupport::modalRequests().size(), 1u);
    EXPECT_EQ(TestSupport::modalRequests()[0].kind, QStringLiteral("GUrl.notOpened"));
    EXPECT_TRUE(TestSupport::modalRequests()[0].text.contains(QStringLiteral("rrhh@empresa.example")))
        << TestSupport::modalRequests()[0].text.toStdString();
}

TEST(GUrl, RefusesEverythingElseAndReportsIt)
{
    const char* refused[] = {
        "file:///etc/passwd", "C:\\a b\\c.pdf", "/usr/bin/xterm", "help", "javascript:alert(1)",
        "ftp://example.com/x", "smb://server/share", "https://", "mailto:", "",
    };
    for (const char* address : refused) {
        // A new recorder for each address, so that the report of one refusal cannot stand in for
        // the next.
        TestSupport::ReportRecorder recorder;
        TestSupport::openedUrls().clear();
        EXPECT_EQ(GUrl::RunUrl(QString::fromLatin1(address)), 0) << address;
        EXPECT_TRUE(TestSupport::openedUrls().empty()) << address;
        EXPECT_TRUE(recorder.hasReport(QStringLiteral("GUrl"), QStringLiteral("RunUrl"))) << address;
    }
}

namespace {

// A file in the folder, made with its folders; its full path.
QString makeFile(const QString& folder, const QString& name)
{
    const QString path = QDir(folder).filePath(name);
    TestFiles::write(path, "%PDF-1.4\n");
    return path;
}

} // namespace

// The same letter is given with slashes, with backslashes and as a file URL, and has to be opened
// as one and the same file. The refused paths include some that begin with the data folder, so
// comparing the start of the text would not do.
TEST(GUrl, OpensOnlyFilesTheProgramWrote)
{
    const QString data = GApp::DataFolder();
    const QString temp = GFileSystem::TempDir();
    const QString letter = makeFile(data, QStringLiteral("d/Oferta 1/Oferta 1_cv.pdf"));
    const QString scratch = makeFile(temp, QStringLiteral("vista previa.pdf"));
    const QString outside = makeFile(QDir::homePath(), QStringLiteral("ajeno.pdf"));
    const QString link = QDir(data).filePath(QStringLiteral("enlace.pdf"));
    // The data folder can outlive a run, and a link cannot be made where the name is taken.
    // Removing it deletes the link and not the file it points to.
    QFile::remove(link);
    ASSERT_TRUE(QFile::link(outside, link));

    // An empty opened marks an address that has to be refused.
    struct Case { QString address; QString opened; };
    const Case cases[] = {
        {letter, letter},
        {QString(letter).replace(QLatin1Char('/'), QLatin1Char('\\')), letter},
        {QUrl::fromLocalFile(letter).toString(), letter},
        {scratch, scratch},
        {outside, {}},                                               // not the program's
        {link, {}},                                                  // a link leading out
        {data + QStringLiteral("../ajeno.pdf"), {}},                 // ".." out of the data folder
        {data + QStringLiteral("d/Oferta 1"), {}},                   // a folder
        {data + QStringLiteral("no existe.pdf"), {}},
        {QStringLiteral("file://servidor/compartido/a.pdf"), {}},
    };
    for (const Case& c : cases) {
        TestSupport::ReportRecorder recorder;
        TestSupport::openedUrls().clear();
        const qint32 answer = GUrl::RunUrl(c.address);
        if (c.opened.isEmpty()) {
            EXPECT_EQ(answer, 0) << c.address.toStdString();
            EXPECT_TRUE(TestSupport::openedUrls().empty()) << c.address.toStdString();
            EXPECT_TRUE(recorder.hasReport(QStringLiteral("GUrl"), QStringLiteral("RunUrl"))) << c.address.toStdString();
        } else {
            EXPECT_GT(answer, 32) << c.address.toStdString();
            EXPECT_EQ(TestSupport::openedUrls().size(), 1u) << c.address.toStdString();
            // The expected address is built from the canonical path because RunUrl passes on the
            // resolved file, which can be spelled differently when a folder on the way is a link.
            if (!TestSupport::openedUrls().empty())
                EXPECT_EQ(TestSupport::openedUrls()[0], QUrl::fromLocalFile(QFileInfo(c.opened).canonicalFilePath()))
                    << c.address.toStdString();
            EXPECT_TRUE(recorder.reports().empty()) << c.address.toStdString();
        }
    }
}

// The folders the program keeps its files in can be opened in the file manager;
// no other folder, however it is named.
TEST(GUrl, OpensOnlyTheProgramsOwnFolders)
{
    const QString data = GApp::DataFolder();
    // The file is made only for the sake of its folder, which is what gets opened.
    const QString dispatch = QFileInfo(makeFile(data, QStringLiteral("d/Oferta 1/Oferta 1_cv.rtf"))).absolutePath();
    const QString settings = QFileInfo(RegistryStore::filePath()).absolutePath();
    // The settings folder need not exist before something is stored there, and a missing folder is
    // refused.
    QDir().mkpath(settings);
    const QString outside = QFileInfo(makeFile(QDir::homePath(), QStringLiteral("ajena/a.txt"))).absolutePath();
    const QString link = QDir(data).filePath(QStringLiteral("enlace"));
    QFile::remove(link);
    ASSERT_TRUE(QFile::link(outside, link));
    struct Case { QString folder; bool opened; };
    // The path through d/Oferta 1/../../.. begins inside the data folder, climbs back to it in two
    // steps and leaves it with the third.
    const Case cases[] = {
        {data, true}, {dispatch, true}, {settings, true},
        {outside, false}, {link, false}, {QDir::homePath(), false},
        {data + QStringLiteral("d/Oferta 1/../../.."), false}, {data + QStringLiteral("no existe"), false},
        {dispatch + QStringLiteral("/Oferta 1_cv.rtf"), false},  // a file, not a folder
    };
    for (const Case& c : cases) {
        TestSupport::ReportRecorder recorder;
        TestSupport::openedUrls().clear();
        EXPECT_EQ(GUrl::OpenOwnFolder(c.folder), c.opened) << c.folder.toStdString();
        // This one ends the test on a mismatch, because the first entry is read right below.
        ASSERT_EQ(TestSupport::openedUrls().size(), c.opened ? 1u : 0u) << c.folder.toStdString();
        if (c.opened)
            EXPECT_EQ(TestSupport::openedUrls()[0], QUrl::fromLocalFile(QFileInfo(c.folder).canonicalFilePath()));
        else
            EXPECT_TRUE(recorder.hasReport(QStringLiteral("GUrl"), QStringLiteral("OpenOwnFolder"))) << c.folder.toStdString();
    }
}

// A closing slash is passed over, so docs/ gives docs and not an empty name. Text without a slash
// is its own name.
TEST(GUrl, GetFilenameTakesTheLastPiece)
{
    struct Case { const char* url; const char* name; };
    const Case cases[] = {
        {"http://www.example.com/images/logo.gif", "logo.gif"},
        {"http://example.com/docs/", "docs"},
        {"logo.gif", "logo.gif"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GUrl::GetFilename(QString::fromLatin1(c.url)), QString::fromLatin1(c.name)) << c.url;
}
