// Editing the résumé or the cover letter in an outside word processor.
#include "editor/CExternalEditorCaller.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CNewDispatchData.h"
#include "wordproc/CTextConverter.h"
#include "services/GApp.h"
#include "services/GFileSystem.h"
#include "core/GString.h"

#include "OwnDataFolder.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(CExternalEditorCaller, CommandsAndArguments)
{
    struct Case { const char* command; const char* line; QStringList arguments; };
    const Case cases[] = {
        {"\"/usr/bin/my editor\" \"%1\"", "\"/usr/bin/my editor\" \"/tmp/a b/currículo.rtf\"",
         {"/usr/bin/my editor", "/tmp/a b/currículo.rtf"}},
        {"lowriter --nologo", "lowriter --nologo \"/tmp/a b/currículo.rtf\"",
         {"lowriter", "--nologo", "/tmp/a b/currículo.rtf"}},
        {"editor --file=%1", "editor --file=/tmp/a b/currículo.rtf", {"editor", "--file=/tmp/a b/currículo.rtf"}},
        // Shell syntax in a command is only text handed to the program.
        {"editor %1; rm -rf ~", "editor /tmp/a b/currículo.rtf; rm -rf ~",
         {"editor", "/tmp/a b/currículo.rtf;", "rm", "-rf", "~"}},
    };
    const QString path = QStringLiteral("/tmp/a b/currículo.rtf");
    for (const Case& c : cases) {
        EXPECT_EQ(CExternalEditorCaller::makeCommand(QString::fromUtf8(c.command), path), QString::fromUtf8(c.line))
            << c.command;
        EXPECT_EQ(CExternalEditorCaller::makeArguments(QString::fromUtf8(c.command), path), c.arguments) << c.command;
    }
    const QString withFolder = CExternalEditorCaller::makeCommand(QStringLiteral("%ProgramFiles%/ed/ed %1"), path);
    EXPECT_EQ(withFolder, GFileSystem::ProgramFilesFolder().chopped(GFileSystem::ProgramFilesFolder().endsWith('/') ? 1 : 0)
                              + QStringLiteral("/ed/ed ") + path);
}

TEST(CExternalEditorCaller, MergeFieldsAreCheckedWithoutRegardToCase)
{
    struct Case { const char* text; bool missing; };
    const Case cases[] = {
        {"[@greeting] [@company_name] [@company_address] [@contact_name]", false},
        {"[@GREETING] [@Company_Name] [@company_address] [@contact_name]", false},
        {"[@company_name] [@company_address] [@contact_name]", true},
        {"", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CExternalEditorCaller::missingMetaStrings(QString::fromLatin1(c.text)), c.missing) << c.text;
}

namespace {

struct OutsideEdit : ::testing::Test {
    OutsideEdit()
    {
        TestSupport::installModalRecorder();
        TestSupport::modalRequests().clear();
        QDir().mkpath(GApp::DispatchPath());
        dispatch.Create(0, nullptr, nullptr, nullptr);
        CNewDispatchData d;
        d.Name = QStringLiteral("Acme");
        d.DispatchType = dtAnswerToPost;
        d.LabelId = 3;
        d.Resume = QStringLiteral("{\\rtf1\\ansi Curr\\'edculo de Ana}");
        d.Cover = QStringLiteral("{\\rtf1\\ansi Estimado [@greeting]: [@company_name], [@company_address], [@contact_name].}");
        d.CompanyName = QStringLiteral("Acme");
        d.ThemeKey = QStringLiteral("27n541");
        dispatch.onNewDispatchFinished(d);
        host.activeDispatch = [this] { return &dispatch; };
        host.visibleDocType = [this] { return docType; };
        host.saveDocuments = [this] { ++saves; };
        host.mainWindow = [] { return nullptr; };
    }
    ~OutsideEdit() override { TestSupport::installModalRecorder(); }

    // An outside editor: a script that writes the given text into the file it gets.
    void editorWriting(const QString& text)
    {
        const QString script = scripts.filePath(QStringLiteral("editor.sh"));
        QFile f(script);
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\nprintf '%s' \"$EDITED\" > \"$1\"\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("EDITED", text.toLatin1());
        GApp::setUserDefinedExternalEditor(QStringLiteral("/bin/sh \"") + script + QStringLiteral("\" %1"));
    }
    QStringList shown() const
    {
        QStringList kinds;
        for (const auto& r : TestSupport::modalRequests())
            kinds << r.kind.section(QLatin1Char('.'), 1);
        return kinds;
    }
    static QString plain(const QString& rtf)
    {
        CTextConverter converter;
        converter.setAsRtf(rtf);
        return converter.AsAnsi();
    }

    OwnDataFolder data;
    QTemporaryDir scripts;
    CDispatch dispatch;
    ExternalEditHost host;
    int docType = 0;
    int saves = 0;
};

} // namespace

TEST_F(OutsideEdit, TheEditedResumeComesBackAndCanBeUndone)
{
    editorWriting(QStringLiteral("{\\rtf1\\ansi Curr\\'edculo revisado}"));
    CExternalEditorCaller caller(host);
    caller.exe();
    EXPECT_EQ(shown(), (QStringList{"notice", "stored"}));
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(plain(dispatch.ResumeAsRTF()).trimmed(), QStringLiteral("Currículo revisado"));
    // The copy lives in the run's own temporary folder.
    EXPECT_TRUE(QFile::exists(QDir(GFileSystem::TempDir()).filePath(QStringLiteral("currículo.rtf"))));

    CExternalEditUndoer undoer(host.activeDispatch);
    undoer.Create(0);
    undoer.exe();
    EXPECT_EQ(plain(dispatch.ResumeAsRTF()).trimmed(), QStringLiteral("Currículo de Ana"));
}

TEST_F(OutsideEdit, AFileThatIsNotRtfChangesNothing)
{
    for (const char* back : {"PK\x03\x04 word document", ""}) {
        TestSupport::modalRequests().clear();
        editorWriting(QString::fromLatin1(back));
        CExternalEditorCaller caller(host);
        caller.exe();
        EXPECT_EQ(shown(), (QStringList{"notice", "notRtf"})) << back;
        EXPECT_EQ(plain(dispatch.ResumeAsRTF()).trimmed(), QStringLiteral("Currículo de Ana")) << back;
    }
}

TEST_F(OutsideEdit, AProgramThatCannotStartIsToldAndNothingStored)
{
    GApp::setUserDefinedExternalEditor(QStringLiteral("/no/such/editor %1"));
    CExternalEditorCaller caller(host);
    caller.exe();
    EXPECT_EQ(shown(), (QStringList{"notice", "cannotRun"}));
    EXPECT_TRUE(TestSupport::modalRequests().back().text.contains(QStringLiteral("/no/such/editor")));
    EXPECT_EQ(plain(dispatch.ResumeAsRTF()).trimmed(), QStringLiteral("Currículo de Ana"));
}

TEST_F(OutsideEdit, TheCoverLetterComesBackWhateverItsFields)
{
    docType = 1;
    editorWriting(QStringLiteral("{\\rtf1\\ansi Estimada se\\'f1ora: carta nueva}"));
    CExternalEditorCaller caller(host);
    caller.exe();
    // Only database dispatches keep merge fields, so this one is not warned about them.
    EXPECT_EQ(shown(), (QStringList{"notice", "stored"}));
    EXPECT_TRUE(plain(dispatch.CoverAsRtf()).contains(QStringLiteral("carta nueva")));
    CExternalEditUndoer undoer(host.activeDispatch);
    undoer.Create(1);
    undoer.exe();
    EXPECT_TRUE(plain(dispatch.CoverAsRtf()).contains(QStringLiteral("Estimado")));
}

// A target-companies letter's notice names the placeholders to keep in a paragraph
// of its own: the table's two texts come trimmed and were run together.
TEST_F(OutsideEdit, TheTargetCompaniesNoticeSetsThePlaceholdersApart)
{
    CNewDispatchData d;
    d.Name = QStringLiteral("Empresas");
    d.DispatchType = dtDatabase;
    d.Resume = QStringLiteral("{\\rtf1\\ansi Curr\\'edculo de Ana}");
    d.Cover = QStringLiteral("{\\rtf1\\ansi [@greeting] [@company_name] [@company_address] [@contact_name]}");
    dispatch.onNewDispatchFinished(d);
    ASSERT_EQ(dispatch.DispatchType(), dtDatabase);
    docType = 1;
    editorWriting(QStringLiteral("{\\rtf1\\ansi [@greeting] [@company_name] [@company_address] [@contact_name] otra}"));
    TestSupport::modalRequests().clear();
    CExternalEditorCaller caller(host);
    caller.exe();
    ASSERT_FALSE(TestSupport::modalRequests().empty());
    const QString notice = TestSupport::modalRequests().front().text;
    EXPECT_EQ(notice, GString::rcString(7030) + QStringLiteral("\n\n")
                          + GString::rcString(7031).arg(CExternalEditorCaller::mergeFields()));
    EXPECT_TRUE(notice.contains(QStringLiteral("procesador de textos.\n\nNo borres"))) << notice.toStdString();
}
