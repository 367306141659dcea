/*
 * Works out the program's folders and files, its texts and version, the companies database, the
 * printers and the registered editors. Paths are the program folder or the data folder plus names
 * from the string table. What is worked out once is kept in the single State object: path texts,
 * data folder and editors, each filled at first use. initPaths belongs at start-up, since it
 * reloads the path texts and creates the folders other code writes to. Most failures are raised
 * inside guarded, so callers get the fallback value given there.
 */
#include "services/GApp.h"

#include "AppVersion.h"
#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "core/GConvert.h"
#include "core/GSafeFile.h"
#include "core/GString.h"
#include "core/registry/RegistryStore.h"
#include "services/CApplicationSingleton.h"
#include "services/CCompanyDbNull.h"
#include "services/GAppState.h"
#include "services/GFileSystem.h"
#include "services/GPrintSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>

using namespace GAppState;

namespace {

// The program's own error number for printer failures.
constexpr qint32 kPrinterError = vbObjectError + 513;

// The string table writes folders the Windows way ("lex\"); here they use "/".
QString asPath(const QString& text)
{
    QString p = text;
    return p.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

} // namespace

namespace GAppState {

State::State() = default;
State::~State() = default;

State& state()
{
    // Made at the first call, so code that runs during static initialisation can already use it.
    static State s;
    return s;
}

QString productTitle()
{
    // The string table's title wins when present and not empty, else the built-in one. Both the
    // data folder and the registry key are named after it, so a changed title makes the program
    // look in new places for its files and settings.
    const QString title = GString::hasString(8700) ? GString::rcString(8700) : QString();
    return title.isEmpty() ? QStringLiteral(BM_PRODUCT_TITLE) : title;
}

QString programKey()
{
    // Ends in a backslash, so a subkey name can follow directly. The title keeps its accents here,
    // whereas DataFolder strips them.
    return QStringLiteral("Software\\") + QStringLiteral(BM_COMPANY_NAME) + QLatin1Char('\\')
        + productTitle() + QLatin1Char('\\');
}

const PathTexts& pathTexts()
{
    PathTexts& p = state().paths;
    if (!p.loaded) {
        p.companiesDb = GString::rcString(20001);
        p.labels = GString::rcString(20002);
        p.lex = asPath(GString::rcString(20003));
        p.help = asPath(GString::rcString(20004));
        p.book = GString::rcString(20006);
        p.careerLog = GString::rcString(20007);
        // Set last, so that if reading a text throws, the next call loads them all again.
        p.loaded = true;
    }
    return p;
}

} // namespace GAppState

namespace GApp {

// ---- Folders and files

QString Path()
{
    return guarded("GApp", "Path", QString(), [] {
        const QString dir = QCoreApplication::applicationDirPath();
        // Qt gives the folder without a closing "/", except for the root folder "/", which must
        // not get a second one.
        return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
    });
}

QString DataFolder()
{
    return guarded("GApp", "DataFolder", QString(), [] {
        QString& cached = state().dataFolder;
        // An empty text means "not yet known". The cache is filled only after the base folder has
        // been found, so a failure is never remembered.
        if (cached.isEmpty()) {
            const QString base = GFileSystem::AppDataFolder();
            if (base.isEmpty())
                raiseError(vbObjectError + 1, QStringLiteral("GApp.DataFolder"),
                           QStringLiteral("The user's application-data folder is unknown"));
            // Nothing is put between the base and the title, so AppDataFolder has to end in "/"
            // itself.
            cached = base + GString::stripAccent(productTitle()) + QLatin1Char('/');
        }
        return cached;
    });
}

QString DispatchPath() { return DataFolder() + QStringLiteral("d/"); }
QString CareerLogPath() { return DataFolder() + pathTexts().careerLog; }
QString OldCareerLogPath() { return DataFolder() + QStringLiteral("CareerLog.mst"); }
QString MultipleCareerLogPath() { return DataFolder() + QStringLiteral("m/"); }
QString LabelsPath() { return DataFolder() + pathTexts().labels; }
QString LexPath() { return DataFolder(); }
QString HelpPath() { return pathTexts().help; }
// HelpPath is relative; here the program folder goes before it, not the data folder as for the
// other files.
QString AbsoluteHelpPath() { return Path() + pathTexts().help; }
QString BookPath() { return DataFolder() + pathTexts().book; }
// A blank entry in the string table means that this edition has no book; HasCompaniesDB works the
// same way.
bool HasBook() { return !pathTexts().book.trimmed().isEmpty(); }
bool HasCompaniesDB() { return !pathTexts().companiesDb.trimmed().isEmpty(); }

QString CompCipar(qint32 position)
{
    return guarded("GApp", "CompCipar", QString(), [&] {
        const QStringList& list = state().compCipar;
        // Checked before the access, because QList::at does not accept a bad index. The error is
        // raised inside the guard, whose fallback is an empty text.
        if (position < 0 || position >= list.size())
            raiseError(9, QStringLiteral("GApp.CompCipar"), QStringLiteral("Subscript out of range"));
        return list.at(position);
    });
}

namespace {
std::function<std::shared_ptr<ICompanyDB>(qint32)>& companyDbMaker()
{
    static std::function<std::shared_ptr<ICompanyDB>(qint32)> maker;
    return maker;
}
} // namespace

void setCompanyDbMaker(std::function<std::shared_ptr<ICompanyDB>(qint32 hIsisApp)> maker)
{
    companyDbMaker() = std::move(maker);
}

std::shared_ptr<ICompanyDB> CompanyDb(qint32 hIsisApp)
{
    return guarded("GApp", "CompanyDb", std::shared_ptr<ICompanyDB>(), [&] {
        // The null database is used both when no maker is installed and when the maker returns
        // null, so callers normally get an object. If the maker throws, the guard's fallback is a
        // null pointer.
        if (companyDbMaker())
            if (auto db = companyDbMaker()(hIsisApp))
                return db;
        // The cast gives both returns of the lambda the same type, which its deduced return type
        // requires.
        return std::static_pointer_cast<ICompanyDB>(std::make_shared<CCompanyDbNull>());
    });
}

qint32 defaultSpellCheckerDictionaryId()
{
    return guarded("GApp", "defaultSpellCheckerDictionaryId", 0,
                   [] { return GConvert::toLong(GString::rcString(20008)); });
}

QString AppName()
{
    return guarded("GApp", "AppName", QString(), [] {
        // For version 3, 2, revision 15 the title is followed by " v. 3.2 r. 15".
        return productTitle() + QStringLiteral(" v. ") + QString::number(versionMajor()) + QLatin1Char('.')
            + QString::number(versionMinor()) + QStringLiteral(" r. ") + QString::number(versionRevision());
    });
}

QByteArray SplashData() { return GString::rcBytes(28, QStringLiteral("BITMAP")); }

QImage Splash()
{
    // Data that is not a readable picture gives a null QImage, not an error.
    return guarded("GApp", "Splash", QImage(), [] { return QImage::fromData(SplashData()); });
}

QImage About() { return Splash(); }

int versionMajor() { return BM_VERSION_MAJOR; }
int versionMinor() { return BM_VERSION_MINOR; }
int versionRevision() { return BM_VERSION_REVISION; }

QString exeBaseName()
{
    const QString path = QCoreApplication::applicationFilePath();
    // Qt knows no path before the application object exists; a fixed name is used then.
    if (path.isEmpty())
        return QStringLiteral("brandelmosquin");
    // Only the last extension is cut: "a.b.exe" gives "a.b".
    return QFileInfo(path).completeBaseName();
}

QStringList copyDebugFiles(const QStringList& paths)
{
    // Copies nothing: it returns the paths that exist, in the given order, with duplicates kept.
    return guarded("GApp", "copyDebugFiles", QStringList(), [&] {
        QStringList files;
        for (const QString& p : paths)
            if (QFileInfo::exists(p))
                files << p;
        return files;
    });
}

// ---- Start-up and exit

void initPaths()
{
    guarded("GApp", "initPaths", [] {
        // Makes pathTexts read the string table again, even if an earlier call has already loaded
        // it. The cached data folder is not cleared.
        state().paths.loaded = false;
        pathTexts();
        const QString data = DataFolder();
        // With an empty data folder the paths built on it would be relative, and "d/" would be
        // created in whatever folder is current.
        if (data.isEmpty())
            return;
        // The data folder's parents belong to the user and may not exist on a new account.
        if (!GFileSystem::directoryExists(data))
            QDir().mkpath(data);
        // Comes after the data folder, as it lies inside it.
        if (!GFileSystem::directoryExists(DispatchPath()))
            GFileSystem::createDir(DispatchPath());
        // Saves to the person's own folders are recorded here until they are done.
        GSafeFile::setRecordFile(data + QStringLiteral("pendingSaves.json"));
    });
}

// Changes nothing; the result only tells whether the application object exists.
bool setAppText()
{
    // The hidden window whose caption the Windows build renamed has no Linux
    // counterpart; the hand-over goes through the local socket instead.
    return guarded("GApp", "setAppText", false, [] { return QCoreApplication::instance() != nullptr; });
}

void unloadApp()
{
    // The Windows build switched off the system's crash dialog here; Linux has none.
}

// ---- Printers and registered programs

bool HasPrinter()
{
    return guarded("GApp", "HasPrinter", false, [] { return !GPrintSystem::current().printerNames().isEmpty(); });
}

std::unique_ptr<QPrinter> DefaultPrinter()
{
    return guarded("GApp", "DefaultPrinter", std::unique_ptr<QPrinter>(), [] {
        const IPrintSystem& system = GPrintSystem::current();
        const QString name = system.defaultPrinterName();
        // A missing default and a default that is not in the printer list get separate messages.
        // In both cases the error is raised inside the guard, whose fallback is a null pointer. On
        // success the caller owns the new printer.
        if (name.isEmpty())
            raiseError(kPrinterError, QStringLiteral("GApp.DefaultPrinter"),
                       QStringLiteral("no default printer is set"));
        if (!system.printerNames().contains(name))
            raiseError(kPrinterError, QStringLiteral("GApp.DefaultPrinter"),
                       QStringLiteral("the default printer (") + name
                           + QStringLiteral(") was not found in the Printers collection"));
        return system.newPrinter(name);
    });
}

QString getOpenCommandForExtension(const QString& extension)
{
    // A plain try instead of guarded, so that a failure gives "" without a report. The lookup
    // takes two steps: the default value of ".rtf\" names a class, say "Doc.1", and the default
    // value of "Doc.1\Shell\Open\Command\" is the command.
    try {
        auto readDefault = [](const QString& key) -> QString {
            const QVariant v = RegistryStore::keyExists(HKEY_CLASSES_ROOT, key)
                ? regGetKeyEx(HKEY_CLASSES_ROOT, key, QString())
                : QVariant();
            // regGetKeyEx answers -1 for a missing value and a number for a numeric one; neither
            // is a command, so both count as nothing found.
            if (v.typeId() != QMetaType::QString)
                return {};
            // The text comes back in its full stored length, which can include the closing NUL; it
            // is cut there so that it can be joined into the next key.
            return GString::upToNul(v.toString());
        };
        const QString cls = readDefault(QLatin1Char('.') + extension + QLatin1Char('\\'));
        if (cls.isEmpty())
            return {};
        return readDefault(cls + QStringLiteral("\\Shell\\Open\\Command\\"));
    } catch (...) {
        return {};
    }
}

QString getRtfEditor() { return getOpenCommandForExtension(QStringLiteral("rtf")); }
QString getPdfEditor() { return getOpenCommandForExtension(QStringLiteral("pdf")); }
namespace {

// The registered programs, looked up at the first use of a run (see State).
const State& withEditors()
{
    State& s = state();
    if (s.editorsPending) {
        // Cleared before the lookup, so the registry is searched once even when nothing is found.
        s.editorsPending = false;
        // An editor chosen by the user is left as it is; the PDF reader is looked up either way.
        if (!s.editorChosenByUser) {
            s.externalEditor = getRtfEditor();
            // WordPad does not count as a defined editor, whatever the letter case in the command,
            // though its command stays in externalEditor.
            s.isExternalEditorDefined = !s.externalEditor.isEmpty()
                && !s.externalEditor.contains(QLatin1String("wordpad"), Qt::CaseInsensitive);
        }
        s.pdfEditor = getPdfEditor();
        s.hasPdfEditor = !s.pdfEditor.isEmpty();
    }
    return s;
}

} // namespace

QString ExternalEditor() { return withEditors().externalEditor; }
bool IsExternalEditorDefined() { return withEditors().isExternalEditorDefined; }
QString PDFEditor() { return withEditors().pdfEditor; }
bool hasPdfEditor() { return withEditors().hasPdfEditor; }

} // namespace GApp

namespace GAppTesting {

void resetState()
{
    State& s = state();
    s.paths = PathTexts();
    s.dataFolder.clear();
    // Six empty entries keep positions 0 to 5 valid for CompCipar before any settings are loaded.
    s.compCipar = QStringList(6, QString());
    s.externalEditor.clear();
    s.isExternalEditorDefined = false;
    s.pdfEditor.clear();
    s.hasPdfEditor = false;
    // With the flag off, the editor accessors return the emptied values and do not search the
    // registry. The single-instance object and its folder are not touched here; setInstanceFolder
    // handles those.
    s.editorsPending = false;
    s.editorChosenByUser = false;
    s.settingsLoaded = false;
    s.settings.clear();
}

void setInstanceFolder(const QString& folder)
{
    // The old object goes before the folder changes, so it is released while its own folder is
    // still the one set.
    state().singleton.reset();
    state().instanceFolder = folder;
}

} // namespace GAppTesting
