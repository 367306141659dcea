/*
 * Exercises the program's settings, paths, clean-up of leftover files and single-instance guard,
 * mostly through GApp's static functions. The settings tests load values from a registry store
 * backed by a file, change them in memory, commit them and load them again as a later run would.
 * The leftovers test lays out files with a stated fate, runs the clean-up and checks the disk, the
 * result, the message and the opened folders against it. The instance tests build several guards
 * over the same or different folders, and once start a second process. GApp's state, the
 * environment and the test hooks are shared by the whole process, so the order of resetting,
 * setting and restoring them matters.
 */
#include "OwnDataFolder.h"
#include "SmallDisk.h"
#include "TempRegistry.h"
#include "TestFiles.h"
#include "TestSupport.h"

#include "controls/CWindowPosition.h"
#include "core/GCRC32.h"
#include "core/GSafeFile.h"
#include "core/GString.h"
#include "controls/GAppWindow.h"
#include "services/CApplicationSingleton.h"
#include "services/CRegistry.h"
#include "services/GApp.h"
#include "services/ICompanyDB.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMainWindow>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using TestSupport::ReportRecorder;

namespace {

// Gives each settings test a GApp with no loaded state and a desktop that names no program for any
// extension, so results do not depend on the machine. A test that needs registered programs sets
// its own associations.
struct SettingsFixture : ::testing::Test {
    TempRegistry temp;
    void SetUp() override
    {
        GAppTesting::resetState();
        RegistryStoreTesting::setAssociations([](const QString&) { return std::optional<FileAssociation>(); });
    }
    void TearDown() override { GAppTesting::resetState(); }
    // Reads the store directly, past the values GApp holds in memory. That is how a test tells a
    // changed setting from a written one; a missing value comes back empty.
    std::optional<RegValue> stored(const QString& name)
    {
        return RegistryStore::value(HKEY_CURRENT_USER, GApp::RegistryRootKey(), name);
    }
    // Plays the start of the next run. The store is read from its file and GApp's state is dropped
    // before loading, so whatever the getters say afterwards came from the disk or from a default.
    void reloadFromDisk()
    {
        temp.reload();
        GAppTesting::resetState();
        GApp::loadFromRegistry();
    }
};

} // namespace

TEST_F(SettingsFixture, FirstRunWritesItsValuesAndEverySettingHasItsDefault)
{
    ASSERT_FALSE(GApp::KeyExists());
    GApp::loadFromRegistry();
    EXPECT_TRUE(GApp::KeyExists());
    EXPECT_EQ(stored(QStringLiteral("pOrden")), RegValue::dword(715));
    EXPECT_EQ(stored(QStringLiteral("sUserDefinedExternalEditor")), RegValue::sz(QStringLiteral("nil")));
    EXPECT_EQ(stored(QStringLiteral("ordMainTop")), RegValue::dword(180));
    EXPECT_EQ(stored(QStringLiteral("ordMainWidth")), RegValue::dword(9525));
    // Not every setting is written on a first run. This one is missing from the store, yet its
    // getter answers true below, so that default comes from the loader.
    EXPECT_FALSE(stored(QStringLiteral("fChronoReversed")));

    EXPECT_EQ(GApp::Order(), 715);
    EXPECT_EQ(GApp::UserDefinedExternalEditor(), QStringLiteral("nil"));
    // The stored word "nil" stands for no editor: the text is returned as it is, but it does not
    // count as defined by the user.
    EXPECT_FALSE(GApp::IsExternalEditorDefinedByUser());
    EXPECT_EQ(GApp::LastTip(), 1);
    EXPECT_TRUE(GApp::Sound());
    EXPECT_TRUE(GApp::Tips());
    EXPECT_TRUE(GApp::WarnOnSemanticMistakes());
    EXPECT_TRUE(GApp::WizardHelpAutoOn());
    EXPECT_TRUE(GApp::SortWorkExperience());
    EXPECT_TRUE(GApp::SortRelatedExperience());
    EXPECT_TRUE(GApp::ChronoReversed());
    EXPECT_EQ(GApp::SortWorkExperienceBy(), QStringLiteral("f"));
    EXPECT_EQ(GApp::SortRelatedExperienceBy(), QStringLiteral("e"));
    EXPECT_FALSE(GApp::ConvertedToVelmIsis());
    EXPECT_FALSE(GApp::neverAgain(0));
    EXPECT_FALSE(GApp::neverAgain(1));
    EXPECT_FALSE(GApp::notifyRtfError());
    EXPECT_FALSE(GApp::AlreadyWarnedAboutPhoneNumber());
    EXPECT_FALSE(GApp::AlreadyConvertedFromAccentedVersion());
    EXPECT_FALSE(GApp::SortWorkExperienceReversed());
    EXPECT_FALSE(GApp::SortRelatedExperienceReversed());
    EXPECT_FALSE(GApp::EmphasizeCoverLetter());
    EXPECT_EQ(GApp::CompCipar(0), QStringLiteral("emp"));
    EXPECT_EQ(GApp::CompCipar(1), QStringLiteral("emp"));
    for (int i = 2; i <= 5; ++i)
        EXPECT_EQ(GApp::CompCipar(i), QString()) << i;
}

TEST_F(SettingsFixture, ChangesReachTheRegistryOnlyAtExitAndComeBackNextRun)
{
    GApp::loadFromRegistry();
    GApp::setSound(false);
    GApp::setOrder(42);
    GApp::setNeverAgain(1, true);
    GApp::setNeverAgain(7, true); // other components are ignored
    GApp::setSortWorkExperienceBy(QStringLiteral("g"));
    GApp::setConvertedToVelmIsis(true);
    // An empty command also counts as no editor, as the next check shows; only a real command
    // turns the answer to true.
    GApp::setUserDefinedExternalEditor(QString());
    EXPECT_FALSE(GApp::IsExternalEditorDefinedByUser());
    GApp::setUserDefinedExternalEditor(QStringLiteral("abiword %1"));
    EXPECT_TRUE(GApp::IsExternalEditorDefinedByUser());
    EXPECT_FALSE(GApp::neverAgain(7));
    // Memory already holds 42 here while the store still has the first-run 715: the setters do not
    // write through.
    EXPECT_EQ(stored(QStringLiteral("pOrden")), RegValue::dword(715));

    GApp::commitToRegistry();
    EXPECT_EQ(stored(QStringLiteral("fSonidos")), RegValue::dword(0));
    EXPECT_EQ(stored(QStringLiteral("Acrobat")), RegValue::dword(1));
    // This text is stored with a closing NUL, so "g" takes two characters in the store. The editor
    // command below is stored without one, and the loader has to cope with both forms.
    EXPECT_EQ(stored(QStringLiteral("sSortWorkExperienceBy")), RegValue::sz(QStringLiteral("g") + QChar(0)));
    EXPECT_EQ(stored(QStringLiteral("sUserDefinedExternalEditor")), RegValue::sz(QStringLiteral("abiword %1")));
    EXPECT_TRUE(stored(QStringLiteral("sPath")).has_value());
    EXPECT_TRUE(stored(QStringLiteral("sGuidePath"))->text.endsWith(QChar(0)));

    reloadFromDisk();
    EXPECT_FALSE(GApp::Sound());
    EXPECT_EQ(GApp::Order(), 42);
    EXPECT_TRUE(GApp::neverAgain(1));
    // Only component 1 was set, so component 0 must come back untouched.
    EXPECT_FALSE(GApp::neverAgain(0));
    EXPECT_EQ(GApp::SortWorkExperienceBy(), QStringLiteral("g")); // read without its NUL
    EXPECT_TRUE(GApp::ConvertedToVelmIsis());
    EXPECT_EQ(GApp::UserDefinedExternalEditor(), QStringLiteral("abiword %1"));
    EXPECT_TRUE(GApp::IsExternalEditorDefinedByUser());
}

TEST_F(SettingsFixture, OneBadValueTakesItsDefaultAndTheRestStillLoad)
{
    ReportRecorder recorder;
    GApp::createKey();
    // The calls here give either a text, or an empty text with a number. A text that is no flag
    // and one that is no number must each fall back alone: Sound to true, Order to 715.
    GApp::regSetValue(QStringLiteral("fSonidos"), QStringLiteral("not a flag"), 0);
    GApp::regSetValue(QStringLiteral("pOrden"), QStringLiteral("many"), 0);
    GApp::regSetValue(QStringLiteral("ordUltTruco"), QString(), -1); // -1 reads as missing
    // The default of this flag is true, so the false expected below proves that the stored 0 was
    // read and that the bad values before it did not stop the loading.
    GApp::regSetValue(QStringLiteral("fChronoReversed"), QString(), 0);
    // A flag stored as the word "False" is valid too, and again differs from its default of true.
    GApp::regSetValue(QStringLiteral("fTrucos"), QStringLiteral("False"), 0);
    GApp::loadFromRegistry();
    EXPECT_TRUE(GApp::Sound());
    EXPECT_EQ(GApp::Order(), 715);
    EXPECT_EQ(GApp::LastTip(), 1);
    EXPECT_FALSE(GApp::ChronoReversed());
    EXPECT_FALSE(GApp::Tips());
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("GApp"), QStringLiteral("loadFromRegistry")));
}

TEST_F(SettingsFixture, ADamagedSettingsFileStartsAsAFirstRun)
{
    QDir().mkpath(QFileInfo(temp.path()).absolutePath());
    QFile f(temp.path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Well-formed JSON with the wrong shape: the list of keys under "Software" holds the number 7
    // where a key object belongs. The reader has to check the structure and not only the syntax.
    f.write("{\"format\":1,\"HKEY_CURRENT_USER\":{\"keys\":[{\"name\":\"Software\",\"keys\":[7]}]}}");
    f.close();
    reloadFromDisk();
    EXPECT_EQ(GApp::Order(), 715);
    EXPECT_TRUE(GApp::Sound());
    // The value is in the store again, so the loader took the damaged file for an empty store and
    // wrote its first-run values.
    EXPECT_EQ(stored(QStringLiteral("pOrden")), RegValue::dword(715));
}

// The person learns, once, that the options are back to their defaults and
// where the file that could not be read went; a file kept before stays.
TEST_F(SettingsFixture, ASettingsFileThatCannotBeReadIsKeptAsideAndTold)
{
    // The plain ".bad" name is taken beforehand, which forces the unreadable file to the next free
    // name, ".bad-2", and shows that the older copy is not overwritten.
    ASSERT_TRUE(TestFiles::write(temp.path() + QStringLiteral(".bad"), "kept before"));
    ASSERT_TRUE(TestFiles::write(temp.path(), "{ not json"));
    reloadFromDisk();
    TestSupport::modalRequests().clear();
    GApp::tellSettingsKeptAside();
    // The second call must add nothing: the single request expected below covers both calls.
    GApp::tellSettingsKeptAside();
    const QString aside = temp.path() + QStringLiteral(".bad-2");
    EXPECT_EQ(TestFiles::read(aside), "{ not json");
    EXPECT_EQ(TestFiles::read(temp.path() + QStringLiteral(".bad")), "kept before");
    ASSERT_EQ(TestSupport::modalRequests().size(), 1u);
    EXPECT_EQ(TestSupport::modalRequests()[0].kind, QStringLiteral("GApp.settingsKeptAside"));
    EXPECT_EQ(TestSupport::modalRequests()[0].text, GString::rcString(48447).arg(QDir::toNativeSeparators(aside)));

    // A file that reads well says nothing.
    GApp::commitToRegistry();
    // The commit has just written a readable file, so this load sets nothing aside. The count
    // stays at the one request from before.
    reloadFromDisk();
    GApp::tellSettingsKeptAside();
    EXPECT_EQ(TestSupport::modalRequests().size(), 1u);
}

TEST_F(SettingsFixture, ProductKeyWithoutConfStillTakesTheSettingsAtExit)
{
    // Only the parent key is made, not the settings key below it. That is enough for the loader
    // not to treat this as a first run, so the defaults live in memory only until the commit.
    ASSERT_TRUE(RegistryStore::createKey(HKEY_CURRENT_USER, QStringLiteral("Software\\Pondril\\Brandelmosquin")));
    GApp::loadFromRegistry();
    EXPECT_FALSE(stored(QStringLiteral("pOrden"))); // no first-run values
    EXPECT_EQ(GApp::Order(), 715);
    GApp::setOrder(3);
    GApp::commitToRegistry();
    EXPECT_EQ(stored(QStringLiteral("pOrden")), RegValue::dword(3));
}

TEST_F(SettingsFixture, WriterDoesNothingBeforeTheLoaderRan)
{
    GApp::createKey();
    // Without a load GApp holds no values that came from the store, so a commit now could replace
    // the person's settings with defaults. It has to leave even an existing key empty.
    GApp::commitToRegistry();
    EXPECT_FALSE(stored(QStringLiteral("fSonidos")));
}

TEST_F(SettingsFixture, RegisteredProgramsComeFromTheDesktopOnce)
{
    // The first two fields are the commands the desktop answers with, and userEditor says whether
    // the flag for a user's own editor is stored before loading. The rest are the expected
    // answers: "wordpad.exe %1" is returned as the editor but not counted as defined, and in the
    // last row the flag keeps "lowriter %1" out of ExternalEditor while getRtfEditor still gives
    // it.
    struct Case { const char* rtf; const char* pdf; bool userEditor; const char* editor; bool defined; bool pdfOk; };
    const Case cases[] = {
        {"wordpad.exe %1", "", false, "wordpad.exe %1", false, false},
        {"lowriter %1", "evince %1", false, "lowriter %1", true, true},
        {"", "", false, "", false, false},
        {"lowriter %1", "", true, "", false, false},
    };
    for (const Case& c : cases) {
        RegistryStoreTesting::setAssociations([&](const QString& ext) -> std::optional<FileAssociation> {
            // Any extension other than rtf gets the pdf command. An empty command stands for an
            // extension with no registered program.
            const QString cmd = QString::fromUtf8(ext == QLatin1String("rtf") ? c.rtf : c.pdf);
            if (cmd.isEmpty())
                return std::nullopt;
            return FileAssociation{ext + QStringLiteral("-app.desktop"), cmd};
        });
        GAppTesting::resetState();
        temp.reload();
        // Each row must start from an empty store, or it would load what the row before it wrote.
        // Removing the file is not enough: the store has to be read again to forget what it holds
        // in memory.
        QFile::remove(temp.path());
        temp.reload();
        if (c.userEditor) {
            // The key has to be there before the flag is set, and the flag before loading, since
            // the loader is what reads it.
            GApp::createKey();
            GApp::regSetValue(QStringLiteral("fUserDefinedExternalEditor"), QString(), 1);
        }
        GApp::loadFromRegistry();
        EXPECT_EQ(GApp::ExternalEditor(), QString::fromUtf8(c.editor)) << c.rtf;
        EXPECT_EQ(GApp::IsExternalEditorDefined(), c.defined) << c.rtf;
        EXPECT_EQ(GApp::PDFEditor(), QString::fromUtf8(c.pdf)) << c.pdf;
        EXPECT_EQ(GApp::hasPdfEditor(), c.pdfOk) << c.pdf;
        EXPECT_EQ(GApp::getRtfEditor(), QString::fromUtf8(c.rtf)) << c.rtf;
    }
}

// Asking the desktop takes an outside program: the start does not wait for it,
// the first use asks once for the run.
TEST_F(SettingsFixture, RegisteredProgramsAreAskedForAtTheirFirstUseNotAtStart)
{
    int asked = 0;
    RegistryStoreTesting::setAssociations([&](const QString& ext) -> std::optional<FileAssociation> {
        ++asked;
        return FileAssociation{ext + QStringLiteral("-app.desktop"), QStringLiteral("lowriter %1")};
    });
    GApp::loadFromRegistry();
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(GApp::hasPdfEditor());
    // How many questions the first use takes is left open; what counts is that there was at least
    // one and that the later getters, for the editor as well as the pdf program, add none.
    const int once = asked;
    EXPECT_GT(once, 0);
    EXPECT_EQ(GApp::ExternalEditor(), QStringLiteral("lowriter %1"));
    EXPECT_TRUE(GApp::IsExternalEditorDefined());
    EXPECT_EQ(GApp::PDFEditor(), QStringLiteral("lowriter %1"));
    EXPECT_EQ(asked, once);
}

TEST_F(SettingsFixture, WindowPlacementReadsMaximisedUnlessANormalStateIsStored)
{
    GApp::createKey();
    CWindowPosition fresh = GApp::readWindowPosition();
    EXPECT_EQ(fresh.WindowState(), 2);
    GApp::regSetValue(QStringLiteral("mainWidth"), QString(), 9000);
    // A stored state of 1 still reads as 2, maximised, just like a missing one; only a normal
    // window, saved as 0 further down, reads otherwise. The width is read whatever the state.
    GApp::regSetValue(QStringLiteral("mainWindowState"), QString(), 1);
    EXPECT_EQ(GApp::readWindowPosition().WindowState(), 2);
    EXPECT_EQ(GApp::readWindowPosition().Width(), 9000.f);

    QMainWindow window;
    window.setGeometry(100, 50, 400, 300);
    window.show();
    GApp::saveWindowPosition(&window);
    const CWindowPosition pos = GApp::readWindowPosition();
    EXPECT_EQ(pos.WindowState(), 0);
    // Positions are stored in twips, 1440 to the inch. At 96 dots per inch that makes 15 twips a
    // pixel, so a window 400 pixels wide is stored as 6000. The factor is taken for each axis
    // because the two resolutions may differ.
    const double twipsX = 1440.0 / window.logicalDpiX(), twipsY = 1440.0 / window.logicalDpiY();
    EXPECT_EQ(pos.Width(), qRound(window.width() * twipsX));
    EXPECT_EQ(pos.Height(), qRound(window.height() * twipsY));
    // x() counts the window frame while width() and height() do not, so the saving code must use
    // the same calls for the numbers to agree.
    EXPECT_EQ(pos.Left(), qRound(window.x() * twipsX));
}

TEST(GAppPaths, FoldersAndFilesSitInTheDataFolder)
{
    GAppTesting::resetState();
    const QString data = QDir(qEnvironmentVariable("XDG_DATA_HOME")).absolutePath() + QStringLiteral("/Brandelmosquin/");
    EXPECT_EQ(GApp::DataFolder(), data);
    EXPECT_EQ(GApp::DispatchPath(), data + QStringLiteral("d/"));
    EXPECT_EQ(GApp::CareerLogPath(), data + QStringLiteral("CLog.mst"));
    EXPECT_EQ(GApp::OldCareerLogPath(), data + QStringLiteral("CareerLog.mst"));
    EXPECT_EQ(GApp::MultipleCareerLogPath(), data + QStringLiteral("m/"));
    EXPECT_EQ(GApp::LabelsPath(), data + QStringLiteral("etq"));
    EXPECT_EQ(GApp::LexPath(), data);
    // The help path is relative; the absolute one is made by putting the program's path before it,
    // which works because that path ends in a slash.
    EXPECT_EQ(GApp::HelpPath(), QStringLiteral("temp/"));
    EXPECT_EQ(GApp::AbsoluteHelpPath(), GApp::Path() + QStringLiteral("temp/"));
    EXPECT_EQ(GApp::BookPath(), data);
    EXPECT_FALSE(GApp::HasBook());
    EXPECT_FALSE(GApp::HasCompaniesDB());
    EXPECT_TRUE(GApp::Path().endsWith(QLatin1Char('/')));
    EXPECT_EQ(GApp::defaultSpellCheckerDictionaryId(), 8741);
    EXPECT_EQ(GApp::AppName(), QStringLiteral("Brandelmosquin v. %1.%2 r. %3")
                                   .arg(GApp::versionMajor()).arg(GApp::versionMinor()).arg(GApp::versionRevision()));

    // The whole data folder goes first, so the dispatch folder found afterwards can only have been
    // made by initPaths.
    QDir(data).removeRecursively();
    GApp::initPaths();
    EXPECT_TRUE(QFileInfo(GApp::DispatchPath()).isDir());
    // Nothing of the career log goes into an error report.
    QFile log(GApp::CareerLogPath());
    // The log must exist for the next check to mean something: the empty list then shows that the
    // log is left out on purpose and not because it is missing.
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.close();
    EXPECT_EQ(GApp::copyDebugFiles({}), QStringList());
    // Of the extra paths asked for, the one that exists is returned and the missing one is
    // dropped.
    EXPECT_EQ(GApp::copyDebugFiles({GApp::DispatchPath(), data + QStringLiteral("none")}),
              QStringList{GApp::DispatchPath()});
}

// A write stopped before its rename leaves its new file beside the file, named
// "<file>.~bm-<length>-<crc>-<letters>". At start, those that were not written
// whole or hold what their file holds go; a whole one that differs is kept as a
// recovered copy and the person told where; any other file stays as it was,
// however much its name looks like the program's own.
TEST(GAppLeftovers, OnlyTheProgramsOwnNewFilesGoAndAWholeLastSaveIsKept)
{
    // Must come before the paths below, which are built from GApp::DataFolder() and would
    // otherwise point into the folder the other tests use.
    const OwnDataFolder data;
    const QDir folder(GApp::DataFolder());
    const QDir uno(GApp::DispatchPath() + QStringLiteral("Uno"));
    const QDir ebro(GApp::DispatchPath() + QStringLiteral("Oferta Ebro"));
    const QDir dos(GApp::DispatchPath() + QStringLiteral("Dos"));
    // The name a write gives its new file; claimed: the length the name promises.
    const auto newFile = [](const QString& path, const QByteArray& bytes, qsizetype claimed) {
        // The checksum covers just the first claimed bytes and is written as eight hex digits
        // padded with zeros. For "log2" with a length of 4 the ending is ".~bm-4-", the checksum
        // of "log2", then "-QxPzAb". The name is a promise about the content, which a test entry
        // may then break.
        return path + QStringLiteral(".~bm-") + QString::number(claimed) + QLatin1Char('-')
            + QStringLiteral("%1").arg(quint32(GCRC32::crc32OfBytes(bytes.left(claimed))), 8, 16, QLatin1Char('0'))
            + QStringLiteral("-QxPzAb");
    };
    // Stays: the file keeps its place and bytes. Goes: it is deleted and listed as removed.
    // Recovered: it leaves its name and lives on as a copy beside its document. Completed: it
    // takes the name of a document that did not exist.
    enum class Fate { Stays, Goes, Recovered, Completed };
    struct Entry {
        QString path;
        QByteArray bytes;
        Fate fate;
    };
    const QByteArray saved = "{\\rtf1 lo guardado}", last = "{\\rtf1 lo último}";
    // Two entries break the promise in their name in different ways. The one for Uno.ini claims 8
    // bytes and holds the 5 of "[a]\nb", so it was cut short; the one for CLog.mst has the claimed
    // 4 bytes, but "log3" does not match the checksum of "log2". Names that merely resemble the
    // pattern, such as ".~bm-tmp", have to stay even when their content equals the document's.
    const Entry entries[] = {
        {folder.filePath(QStringLiteral("CLog.mst")), "log", Fate::Stays},
        {uno.filePath(QStringLiteral("Uno_cv.rtf")), saved, Fate::Stays},
        {uno.filePath(QStringLiteral("Uno.ini")), "[a]\nb=1\n", Fate::Stays},
        {uno.filePath(QStringLiteral("Uno_cover.rtf")), saved, Fate::Stays},
        {folder.filePath(QStringLiteral("CLog.xrf")), "xrf", Fate::Stays},
        {dos.filePath(QStringLiteral("Dos.ini")), "[main]\ntype=1\n", Fate::Stays},
        {ebro.filePath(QStringLiteral("Oferta Ebro_cv.rtf")), saved, Fate::Stays},
        // What a person may keep beside the data.
        {folder.filePath(QStringLiteral("CLog.mst.backup")), "log", Fate::Stays},
        {folder.filePath(QStringLiteral("CLog.xrf.viejos")), "xrf", Fate::Stays},
        {folder.filePath(QStringLiteral("custom.dic.origen")), "palabras", Fate::Stays},
        {ebro.filePath(QStringLiteral("Oferta Ebro_cv.rtf.backup")), saved, Fate::Stays},
        {uno.filePath(QStringLiteral("Uno_cv.rtf.origen")), saved, Fate::Stays},
        {uno.filePath(QStringLiteral("Uno.ini.viejos")), "[a]\n", Fate::Stays},
        {uno.filePath(QStringLiteral(".origen")), "x", Fate::Stays},
        {uno.filePath(QStringLiteral(".viejos")), "x", Fate::Stays},
        // Six letters after the name: what earlier versions' writer left, and what a person may name a file.
        {folder.filePath(QStringLiteral("CLog.mst.iUaoBd")), "log", Fate::Stays},
        {uno.filePath(QStringLiteral("Uno_cv.rtf.copias")), saved, Fate::Stays},
        {uno.filePath(QStringLiteral("Uno_cv.rtf.~bm-tmp")), saved, Fate::Stays},
        {uno.filePath(QStringLiteral("notas.txt")), "x", Fate::Stays},
        // The program's own: the same as the file, or not written whole, goes.
        {newFile(uno.filePath(QStringLiteral("Uno_cv.rtf")), saved, saved.size()), saved, Fate::Goes},
        {newFile(uno.filePath(QStringLiteral("Uno.ini")), "[a]\nb=2\n", 8), "[a]\nb", Fate::Goes},
        {newFile(folder.filePath(QStringLiteral("CLog.mst")), "log2", 4), "log3", Fate::Goes},
        {newFile(folder.filePath(QStringLiteral("custom.dic")), "", 0), "", Fate::Goes},
        // A whole last save that never took its file's place is kept.
        {newFile(ebro.filePath(QStringLiteral("Oferta Ebro_cv.rtf")), last, last.size()), last, Fate::Recovered},
        {newFile(uno.filePath(QStringLiteral("Uno_cover.rtf")), last, last.size()), last, Fate::Recovered},
        {newFile(folder.filePath(QStringLiteral("CLog.xrf")), "xrf2", 4), "xrf2", Fate::Recovered},
        // The whole first save of a file that is not there takes its name: nothing was before it.
        {newFile(dos.filePath(QStringLiteral("Dos_cv.rtf")), last, last.size()), last, Fate::Completed},
        // Below a dispatch's folder nothing is looked at.
        {newFile(uno.filePath(QStringLiteral("sub/Uno_cv.rtf")), saved, saved.size()), saved, Fate::Stays},
    };
    for (const Entry& e : entries)
        ASSERT_TRUE(TestFiles::write(e.path, e.bytes)) << qPrintable(e.path);
    // A link of the program's name is no new file of it either.
    const QString link = newFile(uno.filePath(QStringLiteral("Uno.ini")), "x", 1);
    // The link leads to notas.txt, whose one byte "x" fits the length and checksum in the link's
    // name. So nothing but its being a link can spare it.
    ASSERT_TRUE(QFile::link(uno.filePath(QStringLiteral("notas.txt")), link));

    TestSupport::modalRequests().clear();
    TestSupport::openedUrls().clear();
    TestSupport::setModalAnswer(6); // "Sí": open the folders
    const GSafeFile::Leftovers found = GApp::clearLeftovers();
    // Put back at once, so that the later run and other tests do not inherit the answer "Sí".
    TestSupport::setModalAnswer(0);
    QStringList gone, kept;
    for (const Entry& e : entries) {
        SCOPED_TRACE(qPrintable(e.path));
        if (e.fate == Fate::Stays)
            EXPECT_EQ(TestFiles::read(e.path), e.bytes);
        else
            EXPECT_FALSE(QFileInfo::exists(e.path));
        if (e.fate == Fate::Goes)
            gone << e.path;
        if (e.fate == Fate::Completed) {
            // Cutting the path at the marker gives back the document the new file was meant for.
            const QString document = e.path.section(QStringLiteral(".~bm-"), 0, 0);
            EXPECT_EQ(TestFiles::read(document), e.bytes);
            EXPECT_TRUE(found.completed.contains(QFileInfo(document).absoluteFilePath()));
        }
        if (e.fate != Fate::Recovered)
            continue;
        const QString document = e.path.section(QStringLiteral(".~bm-"), 0, 0);
        // The documents and recovered lists run in parallel: the position of a document in one is
        // that of its copy in the other.
        const qsizetype at = found.documents.indexOf(document);
        ASSERT_GE(at, 0);
        const QString copy = found.recovered[at];
        kept << copy;
        // The copy keeps the document's base name and its suffix, so "Oferta Ebro_cv.rtf" gives a
        // name that starts with "Oferta Ebro_cv-recuperada-" and ends in ".rtf", and it still
        // opens with the same program.
        EXPECT_TRUE(QFileInfo(copy).fileName().startsWith(QFileInfo(document).completeBaseName()
                                                          + QStringLiteral("-recuperada-")));
        EXPECT_EQ(QFileInfo(copy).suffix(), QFileInfo(document).suffix());
        EXPECT_EQ(TestFiles::read(copy), e.bytes);
    }
    // Recovering must not touch the document itself: it still holds the older text.
    EXPECT_EQ(TestFiles::read(ebro.filePath(QStringLiteral("Oferta Ebro_cv.rtf"))), saved);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    QStringList removed = found.removed;
    removed.sort();
    gone.sort();
    // Compared as whole lists, sorted because the order of the clean-up is not fixed here.
    // Recovered and completed files must therefore not be listed as removed.
    EXPECT_EQ(removed, gone);
    // Told once, each copy named by what it holds, with its path on a line of its own
    // that never breaks inside a name (no-break blanks, a joiner after each hyphen
    // and separator), and what to do with it.
    ASSERT_EQ(TestSupport::modalRequests().size(), 1u);
    const GModalHook::Request& told = TestSupport::modalRequests().back();
    EXPECT_EQ(told.kind, QStringLiteral("GApp.clearLeftovers"));
    QString read = told.text;
    // Takes out the word joiners and turns no-break blanks into plain ones, so paths and phrases
    // can be looked for as they are normally written. The next loop works on the untouched text,
    // because there the special characters are what is checked.
    read.remove(QChar(0x2060)).replace(QChar(0x00A0), QLatin1Char(' '));
    const QStringList lines = read.split(QLatin1Char('\n'));
    for (const QString& copy : kept)
        EXPECT_TRUE(lines.contains(QDir::toNativeSeparators(copy))) << copy.toStdString();
    for (const QString& line : told.text.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1Char('/')))
            continue;
        EXPECT_FALSE(line.contains(QLatin1Char(' '))) << line.toStdString();
        // Each hyphen needs a joiner right after it; if one lacked it, the count of pairs would
        // fall below the count of hyphens.
        EXPECT_EQ(line.count(QStringLiteral("-\u2060")), line.count(QLatin1Char('-'))) << line.toStdString();
    }
    for (const char* words : {"Tu Bitácora: lo último que guardaste está en", "El currículo de «Oferta Ebro»: ",
                              "La carta de presentación de «Uno»: ", "Ábrelo con tu procesador de textos",
                              "Lo que había antes de esa última vez sigue en su sitio",
                              "¿Quieres abrir ahora las carpetas donde están?"})
        EXPECT_TRUE(read.contains(QString::fromUtf8(words))) << words << " in " << read.toStdString();
    EXPECT_FALSE(read.contains(QStringLiteral("archivo de siempre")));
    // "Sí" opens each folder once.
    QStringList opened;
    for (const QUrl& url : TestSupport::openedUrls())
        opened << url.toLocalFile();
    opened.sort();
    // One folder for each of the three recovered files. The folder of "Dos" is absent: its file
    // was completed under its proper name, so there is no copy to look for.
    QStringList folders{QFileInfo(GApp::DataFolder()).canonicalFilePath(), QFileInfo(uno.path()).canonicalFilePath(),
                        QFileInfo(ebro.path()).canonicalFilePath()};
    folders.sort();
    EXPECT_EQ(opened, folders);
    TestSupport::modalRequests().clear();
    // A second run finds nothing to do, which also shows that the recovered copies are not
    // themselves taken for leftovers.
    const GSafeFile::Leftovers again = GApp::clearLeftovers();
    EXPECT_TRUE(again.removed.isEmpty() && again.recovered.isEmpty());
    EXPECT_TRUE(TestSupport::modalRequests().empty());

    // A second copy kept of the same file at the same time never takes the first one's name.
    const QDateTime when = QFileInfo(found.recovered.first()).lastModified();
    // Asks for a name with the same document and time as the copy already on disk; the name has to
    // differ, or a second copy would replace the first.
    EXPECT_NE(GSafeFile::recoveredName(found.documents.first(), when), found.recovered.first());
}

TEST(GAppCompanyDb, GivesANewNullDatabaseEveryTime)
{
    const auto a = GApp::CompanyDb(1), b = GApp::CompanyDb(1);
    ASSERT_TRUE(a && b);
    // Both objects are alive at this point, so different addresses really mean different objects.
    EXPECT_NE(a, b);
    a->setOrder(5);
    // The null database ignores what it is told: the order stays 711 after 5 was set, and the
    // search below leaves no search and no hits. It still calls itself in order, so callers need
    // isNull to tell it apart.
    EXPECT_EQ(a->Order(), 711);
    a->Search(QStringLiteral("x"));
    a->MoveToNextHit();
    EXPECT_TRUE(a->isNull());
    EXPECT_TRUE(a->IsDbOk());
    EXPECT_FALSE(a->HasSearches());
    EXPECT_FALSE(a->HasHits());
    EXPECT_EQ(a->HitCount(), 0);
    EXPECT_EQ(a->Space(), 0);
    EXPECT_EQ(a->TempShelf(), 0);
    EXPECT_EQ(a->MapMfnToName(3), QString());
    EXPECT_FALSE(a->ListOfSectors().isValid());
    EXPECT_FALSE(a->ListOfStates().isValid());
}

// ---- Single instance

TEST(SingleInstance, ASecondObjectSeesTheFirstAndAnUnreachableOneIsLeftAlone)
{
    QTemporaryDir folder;
    GAppTesting::setInstanceFolder(folder.path());
    // The first call creates GApp's own guard and claims the folder. The guard has to stay alive
    // for the objects built below to find it.
    EXPECT_FALSE(GApp::hasPrevInstance());
    EXPECT_FALSE(GApp::hasPrevInstance()); // asked again, the same object answers
    // Built with the same folder and name as GApp's guard; both have to match for the two to meet.
    CApplicationSingleton second(folder.path(), GApp::instanceName());
    EXPECT_TRUE(second.IsAnotherInstanceRunning());
    EXPECT_TRUE(second.handOver());
    // Later tests must not go on using a folder that disappears at the end of this one.
    GAppTesting::setInstanceFolder(QString());

    // A lock held by a live program that does not answer: seen, and not reached.
    QTemporaryDir other;
    QLockFile held(other.filePath(GApp::instanceName() + QStringLiteral(".lock")));
    // Only the lock is held here and nothing listens for a hand-over. So the third object must
    // tell the two questions apart: another instance is running, but it cannot be reached.
    ASSERT_TRUE(held.tryLock(0));
    const CApplicationSingleton third(other.path(), GApp::instanceName());
    EXPECT_TRUE(third.IsAnotherInstanceRunning());
    EXPECT_FALSE(third.handOver());
}

// Where no lock file can be made (a full disk, a read-only folder), the name of
// the socket still guards the folder: a second start over it finds the first and
// can hand over; a start over another folder runs alone. Once the lock can be
// made again, a start still finds the first one, which holds no lock.
TEST(SingleInstance, AFolderWhereNoLockCanBeMadeIsStillGuarded)
{
    for (const DiskTrouble& c : diskTroubles) {
        QTemporaryDir root;
        // Declared after root so that it is destroyed first, before the folder that holds it is
        // removed.
        SmallDisk disk(root.filePath(QStringLiteral("data")));
        SKIP_WITHOUT_SMALL_DISK(disk);
        ASSERT_TRUE(disk.bringOn(c)) << c.what;
        const QString lock = QDir(disk.folder()).filePath(GApp::instanceName() + QStringLiteral(".lock"));

        const CApplicationSingleton first(disk.folder(), GApp::instanceName());
        EXPECT_FALSE(first.IsAnotherInstanceRunning()) << c.what;
        // With no lock file on disk, the second object below can only have found the first by the
        // socket.
        EXPECT_FALSE(QFileInfo::exists(lock)) << c.what;
        const CApplicationSingleton second(disk.folder(), GApp::instanceName());
        EXPECT_TRUE(second.IsAnotherInstanceRunning()) << c.what;
        EXPECT_TRUE(second.handOver()) << c.what;

        QTemporaryDir elsewhere;
        const CApplicationSingleton other(elsewhere.path(), GApp::instanceName());
        EXPECT_FALSE(other.IsAnotherInstanceRunning()) << c.what;

        if (!c.readOnly) {
            // Frees the room on the full disk, so that a lock can now be made. A read-only folder
            // has no such way back, hence the condition above.
            QFile::remove(QDir(disk.folder()).filePath(QStringLiteral(".filler")));
            const CApplicationSingleton later(disk.folder(), GApp::instanceName());
            EXPECT_TRUE(later.IsAnotherInstanceRunning()) << c.what;
            // The newcomer could take the lock but finds the first program by its socket, and must
            // then remove the lock again, or it would stand for a program that is not the one
            // running.
            EXPECT_FALSE(QFileInfo::exists(lock)) << c.what << ": the lock it made is given up";
        }
    }
}

// A start over another data folder (another HOME) runs on its own; one over the
// same folder finds the running program.
TEST(SingleInstance, EachDataFolderHasItsOwnInstance)
{
    QTemporaryDir folder;
    GAppTesting::setInstanceFolder(folder.path());
    {
        const OwnDataFolder data;
        ASSERT_FALSE(GApp::hasPrevInstance());
        const CApplicationSingleton same(folder.path(), GApp::instanceName());
        EXPECT_TRUE(same.IsAnotherInstanceRunning());
        // From here GApp::instanceName() answers for another data folder. The lock folder is the
        // same as before, so it is the name alone that keeps the two programs apart.
        const OwnDataFolder otherData;
        const CApplicationSingleton other(folder.path(), GApp::instanceName());
        EXPECT_FALSE(other.IsAnotherInstanceRunning());
    }
    GAppTesting::setInstanceFolder(QString());
}

// One program per data folder: the lock lies with the data, so a start with
// another runtime folder over the same data still finds the running program.
TEST(SingleInstance, TheLockLiesWithTheDataWhateverTheRuntimeFolder)
{
    const OwnDataFolder data;
    // With no folder set by the test, GApp chooses its own; the lock is then expected in the data
    // folder.
    GAppTesting::setInstanceFolder(QString());
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir firstRuntime, secondRuntime;
    qputenv("XDG_RUNTIME_DIR", firstRuntime.path().toUtf8());
    ASSERT_FALSE(GApp::hasPrevInstance());
    EXPECT_TRUE(QFileInfo::exists(QDir(GApp::DataFolder()).filePath(GApp::instanceName() + QStringLiteral(".lock"))));
    // Changed only after the first guard exists. The second start sees a different runtime folder
    // and must still find the first and reach it.
    qputenv("XDG_RUNTIME_DIR", secondRuntime.path().toUtf8());
    const CApplicationSingleton second(GApp::DataFolder(), GApp::instanceName());
    EXPECT_TRUE(second.IsAnotherInstanceRunning());
    EXPECT_TRUE(second.handOver());
    // The environment outlives the test, so the value saved at the start goes back.
    qputenv("XDG_RUNTIME_DIR", runtime);
    GAppTesting::setInstanceFolder(QString());
}

// A lock left by a program that was killed (its process is gone) does not keep the next start out.
TEST(SingleInstance, ALockLeftByAKilledProgramIsTakenOver)
{
    const OwnDataFolder data;
    GAppTesting::setInstanceFolder(QString());
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    ASSERT_TRUE(gone.waitForStarted(30000));
    // Has to be read before waiting for the end: QProcess answers 0 once the process has finished.
    // A process that really ran and ended gives a number that was valid and now belongs to no
    // living program.
    const qint64 deadPid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished(30000));
    QDir().mkpath(GApp::DataFolder());
    QFile lock(QDir(GApp::DataFolder()).filePath(GApp::instanceName() + QStringLiteral(".lock")));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // Follows the layout of a QLockFile: process number, program name and host name, one to a
    // line. The host must be this machine's, because a process number can only be checked for life
    // on the machine it came from.
    lock.write(QByteArray::number(deadPid) + "\nbrandelmosquin\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    lock.close();
    EXPECT_FALSE(GApp::hasPrevInstance());
    GAppTesting::setInstanceFolder(QString());
}

// Run by the test below in a second process: it must end inside activatePrevInstance.
TEST(SingleInstanceChild, HandsOverAndEnds)
{
    // Unset in an ordinary run, where the test skips itself; only the parent test below sets it.
    const QString folder = qEnvironmentVariable("BM_INSTANCE_FOLDER");
    if (folder.isEmpty())
        GTEST_SKIP() << "only run as the second process";
    // Over the first process's data folder: each test process has its own.
    qputenv("XDG_DATA_HOME", qgetenv("BM_INSTANCE_DATA"));
    // State built from the old data folder has to go after the environment changes, or the
    // instance name would not match the first process's.
    GAppTesting::resetState();
    GAppTesting::setInstanceFolder(folder);
    ASSERT_TRUE(GApp::hasPrevInstance());
    GApp::activatePrevInstance();
    // Reached only if the call comes back. The failure then gives the process a non-zero exit
    // code, which the parent test checks.
    ADD_FAILURE() << "activatePrevInstance returned";
}

TEST(SingleInstance, ASecondProcessHandsOverAndEnds)
{
    QTemporaryDir folder;
    GAppTesting::setInstanceFolder(folder.path());
    // Makes this process the first instance; it must be done before the child starts, or the child
    // would find nobody.
    ASSERT_FALSE(GApp::hasPrevInstance());
    QMainWindow window;
    window.show();
    // Minimised on purpose, so that the check at the end can see the hand-over bring the window
    // back.
    window.setWindowState(Qt::WindowMinimized);

    bool activated = false;
    // Runs only while this process handles events, which happens in the loop further down.
    QObject::connect(GApp::applicationSingleton(), &CApplicationSingleton::activationRequested,
                     [&] { activated = true; });
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BM_INSTANCE_FOLDER"), folder.path());
    // Without the data folder the child would work out another instance name and run on its own.
    env.insert(QStringLiteral("BM_INSTANCE_DATA"), qEnvironmentVariable("XDG_DATA_HOME"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Starts this same test program again, limited to the child test.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=SingleInstanceChild.HandsOverAndEnds")});
    ASSERT_TRUE(child.waitForStarted());

    // The child needs an answer from this process while it hands over. A plain wait for its end
    // would leave its request unanswered, so an event loop runs instead.
    QEventLoop loop;
    QTimer guard; // only against a hang; the test does not measure time
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Both are needed: the signal may arrive while the child is still running, and a child
        // that ended without handing over must not pass as success.
        if (activated && child.state() == QProcess::NotRunning)
            loop.quit();
    });
    guard.start(60000);
    poll.start(20);
    loop.exec();
    child.waitForFinished(1000);
    const QString output = QString::fromUtf8(child.readAll());

    EXPECT_TRUE(activated);
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // The test framework prints this mark when a test returns normally. Its absence together with
    // exit code 0 shows that the child ended inside activatePrevInstance.
    EXPECT_FALSE(output.contains(QLatin1String("[       OK ]"))) << output.toStdString();
    EXPECT_FALSE(window.isMinimized());
    GAppTesting::setInstanceFolder(QString());
}
