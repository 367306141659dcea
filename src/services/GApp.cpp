#include "services/GApp.h"

#include "AppVersion.h"
#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "core/GConvert.h"
#include "core/GString.h"
#include "platform/registry/RegistryStore.h"
#include "services/CApplicationSingleton.h"
#include "services/CCompanyDbNull.h"
#include "services/CRegistry.h"
#include "services/GFileSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

// The program's own error number for printer failures.
constexpr qint32 kPrinterError = vbObjectError + 513;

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

// The string table writes folders the Windows way ("lex\"); here they use "/".
QString asPath(const QString& text)
{
    QString p = text;
    return p.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

struct PathTexts {
    bool loaded = false;
    QString companiesDb, labels, lex, help, book, careerLog;
};

struct State {
    PathTexts paths;
    QString dataFolder;
    std::unique_ptr<CApplicationSingleton> singleton;
    QString instanceFolder;
    QStringList compCipar = QStringList(6, QString());
    QString externalEditor;
    bool isExternalEditorDefined = false;
    QString pdfEditor;
    bool hasPdfEditor = false;
    bool settingsLoaded = false;
    std::map<QString, QVariant> settings;
};

State& state()
{
    static State s;
    return s;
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
        p.loaded = true;
    }
    return p;
}

// The settings table: value name, kind and default, in the loader's order.
enum class Kind { Boolean, Number, Text, TextToNul };
struct SettingDef {
    const char* name;
    Kind kind;
    QVariant defaultValue;
};

const std::vector<SettingDef>& settingTable()
{
    static const std::vector<SettingDef> table{
        {"ConvertedToVelmIsis", Kind::Boolean, false},
        {"Acrobat", Kind::Boolean, false},
        {"IE55", Kind::Boolean, false},
        {"fNotifyRtfError", Kind::Boolean, false},
        {"WarnOnSemanticMistakes", Kind::Boolean, true},
        {"AlreadyWarnedAboutPhoneNumber", Kind::Boolean, false},
        {"AlreadyConvertedFromAccentedVersion", Kind::Boolean, false},
        {"fSonidos", Kind::Boolean, true},
        {"fTrucos", Kind::Boolean, true},
        {"ordUltTruco", Kind::Number, 1},
        {"pOrden", Kind::Number, 715},
        {"fWizardHelpAutoOn", Kind::Boolean, true},
        {"fSortWorkExperience", Kind::Boolean, true},
        {"fSortRelatedExperience", Kind::Boolean, true},
        {"sSortWorkExperienceBy", Kind::TextToNul, QStringLiteral("f")},
        {"sSortRelatedExperienceBy", Kind::TextToNul, QStringLiteral("e")},
        {"fSortWorkExperienceReversed", Kind::Boolean, false},
        {"fSortRelatedExperienceReversed", Kind::Boolean, false},
        {"fChronoReversed", Kind::Boolean, true},
        {"fEmphasizeCoverLetter", Kind::Boolean, false},
        {"fUserDefinedExternalEditor", Kind::Boolean, false},
        {"sUserDefinedExternalEditor", Kind::Text, QStringLiteral("nil")},
    };
    return table;
}

const SettingDef* settingDef(const QString& name)
{
    for (const SettingDef& d : settingTable())
        if (name == QLatin1String(d.name))
            return &d;
    return nullptr;
}

QVariant setting(const char* name)
{
    const auto& s = state().settings;
    const auto it = s.find(QLatin1String(name));
    return it == s.end() ? QVariant() : it->second;
}

bool flag(const char* name) { return setting(name).toBool(); }
qint32 number(const char* name) { return setting(name).toInt(); }
QString text(const char* name) { return setting(name).toString(); }
void set(const char* name, const QVariant& value) { state().settings[QLatin1String(name)] = value; }

QVariant convert(const SettingDef& d, const QVariant& stored)
{
    switch (d.kind) {
    case Kind::Boolean:
        return GConvert::toBoolean(stored);
    case Kind::Number:
        return GConvert::toLong(stored);
    case Kind::TextToNul: {
        const QString t = GConvert::toText(stored);
        const int nul = t.indexOf(QChar(0));
        return nul < 0 ? t : t.left(nul);
    }
    case Kind::Text:
        break;
    }
    return GConvert::toText(stored);
}

// Twips from pixels of the window's own screen.

} // namespace

namespace GApp {

// ---- Folders and files

QString Path()
{
    return guarded("GApp", "Path", QString(), [] {
        const QString dir = QCoreApplication::applicationDirPath();
        return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
    });
}

QString DataFolder()
{
    return guarded("GApp", "DataFolder", QString(), [] {
        QString& cached = state().dataFolder;
        if (cached.isEmpty()) {
            const QString base = GFileSystem::AppDataFolder();
            if (base.isEmpty())
                raiseError(vbObjectError + 1, QStringLiteral("GApp.DataFolder"),
                           QStringLiteral("The user's application-data folder is unknown"));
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
QString AbsoluteHelpPath() { return Path() + pathTexts().help; }
QString BookPath() { return DataFolder() + pathTexts().book; }
bool HasBook() { return !pathTexts().book.trimmed().isEmpty(); }
bool HasCompaniesDB() { return !pathTexts().companiesDb.trimmed().isEmpty(); }

QString CompCipar(qint32 position)
{
    return guarded("GApp", "CompCipar", QString(), [&] {
        const QStringList& list = state().compCipar;
        if (position < 0 || position >= list.size())
            raiseError(9, QStringLiteral("GApp.CompCipar"), QStringLiteral("Subscript out of range"));
        return list.at(position);
    });
}

std::shared_ptr<ICompanyDB> CompanyDb(qint32)
{
    return guarded("GApp", "CompanyDb", std::shared_ptr<ICompanyDB>(),
                   [] { return std::static_pointer_cast<ICompanyDB>(std::make_shared<CCompanyDbNull>()); });
}

qint32 defaultSpellCheckerDictionaryId()
{
    return guarded("GApp", "defaultSpellCheckerDictionaryId", 0,
                   [] { return GConvert::toLong(GString::rcString(20008)); });
}

QString AppName()
{
    return guarded("GApp", "AppName", QString(), [] {
        return productTitle() + QStringLiteral(" v. ") + QString::number(versionMajor()) + QLatin1Char('.')
            + QString::number(versionMinor()) + QStringLiteral(" r. ") + QString::number(versionRevision());
    });
}

QImage Splash()
{
    return guarded("GApp", "Splash", QImage(),
                   [] { return QImage::fromData(GString::rcBytes(28, QStringLiteral("BITMAP"))); });
}

QImage About() { return Splash(); }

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

// ---- Start-up, single instance and exit

void initPaths()
{
    guarded("GApp", "initPaths", [] {
        state().paths.loaded = false;
        pathTexts();
        const QString data = DataFolder();
        if (data.isEmpty())
            return;
        // The data folder's parents belong to the user and may not exist on a new account.
        if (!GFileSystem::directoryExists(data))
            QDir().mkpath(data);
        if (!GFileSystem::directoryExists(DispatchPath()))
            GFileSystem::createDir(DispatchPath());
    });
}

bool hasPrevInstance()
{
    return guarded("GApp", "hasPrevInstance", false, [] {
        State& s = state();
        if (!s.singleton) {
            QString folder = s.instanceFolder;
            if (folder.isEmpty())
                folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
            if (folder.isEmpty())
                folder = DataFolder();
            s.singleton = std::make_unique<CApplicationSingleton>(folder, GString::stripAccent(productTitle()));
        }
        return s.singleton->IsAnotherInstanceRunning();
    });
}

CApplicationSingleton* applicationSingleton() { return state().singleton.get(); }

void activatePrevInstance()
{
    guarded("GApp", "activatePrevInstance", [] {
        CApplicationSingleton* singleton = state().singleton.get();
        if (!singleton || !singleton->handOver())
            return;
        // Ends at once: nothing of this instance is saved and no window was shown.
        std::fflush(nullptr);
        std::_Exit(0);
    });
}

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
    return guarded("GApp", "HasPrinter", false, [] { return !QPrinterInfo::availablePrinterNames().isEmpty(); });
}

std::shared_ptr<QPrinterInfo> DefaultPrinter()
{
    return guarded("GApp", "DefaultPrinter", std::shared_ptr<QPrinterInfo>(), [] {
        const QString name = QPrinterInfo::defaultPrinterName().trimmed();
        if (name.isEmpty())
            raiseError(kPrinterError, QStringLiteral("GApp.DefaultPrinter"),
                       QStringLiteral("no default printer is set"));
        for (const QPrinterInfo& p : QPrinterInfo::availablePrinters())
            if (p.printerName() == name)
                return std::make_shared<QPrinterInfo>(p);
        raiseError(kPrinterError, QStringLiteral("GApp.DefaultPrinter"),
                   QStringLiteral("the default printer (") + name
                       + QStringLiteral(") was not found in the Printers collection"));
    });
}

QString getOpenCommandForExtension(const QString& extension)
{
    try {
        auto readDefault = [](const QString& key) -> QString {
            const QVariant v = RegistryStore::keyExists(HKEY_CLASSES_ROOT, key)
                ? regGetKeyEx(HKEY_CLASSES_ROOT, key, QString())
                : QVariant();
            if (v.typeId() != QMetaType::QString)
                return {};
            const QString t = v.toString();
            const int nul = t.indexOf(QChar(0));
            return nul < 0 ? t : t.left(nul);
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
QString ExternalEditor() { return state().externalEditor; }
bool IsExternalEditorDefined() { return state().isExternalEditorDefined; }
QString PDFEditor() { return state().pdfEditor; }
bool hasPdfEditor() { return state().hasPdfEditor; }

// ---- Registry routines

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

// ---- Settings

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

void setDefaultValues()
{
    guarded("GApp", "setDefaultValues", [] {
        regSetValue(QStringLiteral("fSonidos"), QString(), 1);
        regSetValue(QStringLiteral("fTrucos"), QString(), 1);
        regSetValue(QStringLiteral("ordUltTruco"), QString(), 1);
        regSetValue(QStringLiteral("pOrden"), QString(), 715);
        regSetValue(QStringLiteral("sUserDefinedExternalEditor"), QStringLiteral("nil"), 0);
        regSetValue(QStringLiteral("fUserDefinedExternalEditor"), QString(), 0);
        regSetValue(QStringLiteral("ordMainTop"), QString(), 180);
        regSetValue(QStringLiteral("ordMainLeft"), QString(), 0);
        regSetValue(QStringLiteral("ordMainHeight"), QString(), 6930);
        regSetValue(QStringLiteral("ordMainWidth"), QString(), 9525);
    });
}

void loadFromRegistry()
{
    guarded("GApp", "loadFromRegistry", [] {
        State& s = state();
        s.compCipar = QStringList(6, QString());
        if (!KeyExists()) {
            if (createKey())
                setDefaultValues();
        } else if (!RegistryStore::keyExists(HKEY_CURRENT_USER, RegistryRootKey())) {
            // The product key without "Conf" would never take the settings at exit.
            createKey();
        }
        for (const SettingDef& d : settingTable()) {
            const QString name = QLatin1String(d.name);
            // Each setting stands alone: one bad value takes its default and is reported.
            s.settings[name] = guarded("GApp", "loadFromRegistry", d.defaultValue,
                                       [&] { return convert(d, regGetValue(name, d.defaultValue)); });
        }
        s.settingsLoaded = true;
        s.compCipar[0] = s.compCipar[1] = pathTexts().companiesDb + QStringLiteral("emp");

        s.externalEditor.clear();
        s.isExternalEditorDefined = false;
        if (!IsExternalEditorDefinedByUser()) {
            s.externalEditor = getRtfEditor();
            s.isExternalEditorDefined = !s.externalEditor.isEmpty()
                && !s.externalEditor.contains(QLatin1String("wordpad"), Qt::CaseInsensitive);
        }
        s.pdfEditor = getPdfEditor();
        s.hasPdfEditor = !s.pdfEditor.isEmpty();
    });
}

void commitToRegistry()
{
    guarded("GApp", "commitToRegistry", [] {
        // Without a loaded cache there is nothing true to write back.
        if (!state().settingsLoaded)
            return;
        static const char* const order[] = {
            "Acrobat", "IE55", "fUserDefinedExternalEditor", "sUserDefinedExternalEditor", "pOrden",
            "fSonidos", "ConvertedToVelmIsis", "fWizardHelpAutoOn", "fTrucos", "ordUltTruco",
            "fNotifyRtfError", "AlreadyWarnedAboutPhoneNumber", "AlreadyConvertedFromAccentedVersion",
            "fSortWorkExperience", "fSortRelatedExperience", "fSortWorkExperienceReversed",
            "fSortRelatedExperienceReversed", "sSortWorkExperienceBy", "sSortRelatedExperienceBy",
            "fChronoReversed", "fEmphasizeCoverLetter", "sPath", "sGuidePath", "WarnOnSemanticMistakes"};
        const QChar nul(0);
        for (const char* name : order) {
            const QString n = QLatin1String(name);
            if (n == QLatin1String("sPath")) {
                regSetValue(n, QCoreApplication::applicationFilePath() + nul, 0);
                continue;
            }
            if (n == QLatin1String("sGuidePath")) {
                regSetValue(n, Path() + QStringLiteral("i18n/US/help-system/guide/") + nul, 0);
                continue;
            }
            const SettingDef* d = settingDef(n);
            const QVariant v = setting(name);
            switch (d->kind) {
            case Kind::Boolean:
                regSetValue(n, QString(), v.toBool() ? 1 : 0);
                break;
            case Kind::Number:
                regSetValue(n, QString(), v.toInt());
                break;
            case Kind::TextToNul:
                regSetValue(n, v.toString() + nul, 0);
                break;
            case Kind::Text:
                regSetValue(n, v.toString(), 0);
                break;
            }
        }
    });
}

bool ConvertedToVelmIsis() { return flag("ConvertedToVelmIsis"); }
void setConvertedToVelmIsis(bool value) { set("ConvertedToVelmIsis", value); }

bool neverAgain(qint32 component)
{
    if (component == 0)
        return flag("IE55");
    if (component == 1)
        return flag("Acrobat");
    return false;
}

void setNeverAgain(qint32 component, bool value)
{
    if (component == 0)
        set("IE55", value);
    else if (component == 1)
        set("Acrobat", value);
}

bool notifyRtfError() { return flag("fNotifyRtfError"); }
void setNotifyRtfError(bool value) { set("fNotifyRtfError", value); }
bool WarnOnSemanticMistakes() { return flag("WarnOnSemanticMistakes"); }
void setWarnOnSemanticMistakes(bool value) { set("WarnOnSemanticMistakes", value); }
bool AlreadyWarnedAboutPhoneNumber() { return flag("AlreadyWarnedAboutPhoneNumber"); }
void setAlreadyWarnedAboutPhoneNumber(bool value) { set("AlreadyWarnedAboutPhoneNumber", value); }
bool AlreadyConvertedFromAccentedVersion() { return flag("AlreadyConvertedFromAccentedVersion"); }
void setAlreadyConvertedFromAccentedVersion(bool value) { set("AlreadyConvertedFromAccentedVersion", value); }
bool Sound() { return flag("fSonidos"); }
void setSound(bool value) { set("fSonidos", value); }
bool Tips() { return flag("fTrucos"); }
void setTips(bool value) { set("fTrucos", value); }
qint32 LastTip() { return number("ordUltTruco"); }
void setLastTip(qint32 value) { set("ordUltTruco", value); }
qint32 Order() { return number("pOrden"); }
void setOrder(qint32 value) { set("pOrden", value); }
bool WizardHelpAutoOn() { return flag("fWizardHelpAutoOn"); }
void setWizardHelpAutoOn(bool value) { set("fWizardHelpAutoOn", value); }
bool SortWorkExperience() { return flag("fSortWorkExperience"); }
void setSortWorkExperience(bool value) { set("fSortWorkExperience", value); }
bool SortRelatedExperience() { return flag("fSortRelatedExperience"); }
void setSortRelatedExperience(bool value) { set("fSortRelatedExperience", value); }
QString SortWorkExperienceBy() { return text("sSortWorkExperienceBy"); }
void setSortWorkExperienceBy(const QString& value) { set("sSortWorkExperienceBy", value); }
QString SortRelatedExperienceBy() { return text("sSortRelatedExperienceBy"); }
void setSortRelatedExperienceBy(const QString& value) { set("sSortRelatedExperienceBy", value); }
bool SortWorkExperienceReversed() { return flag("fSortWorkExperienceReversed"); }
void setSortWorkExperienceReversed(bool value) { set("fSortWorkExperienceReversed", value); }
bool SortRelatedExperienceReversed() { return flag("fSortRelatedExperienceReversed"); }
void setSortRelatedExperienceReversed(bool value) { set("fSortRelatedExperienceReversed", value); }
bool ChronoReversed() { return flag("fChronoReversed"); }
void setChronoReversed(bool value) { set("fChronoReversed", value); }
bool EmphasizeCoverLetter() { return flag("fEmphasizeCoverLetter"); }
void setEmphasizeCoverLetter(bool value) { set("fEmphasizeCoverLetter", value); }
bool IsExternalEditorDefinedByUser() { return flag("fUserDefinedExternalEditor"); }
QString UserDefinedExternalEditor() { return text("sUserDefinedExternalEditor"); }

void setUserDefinedExternalEditor(const QString& value)
{
    if (value.isEmpty())
        return;
    set("sUserDefinedExternalEditor", value);
    set("fUserDefinedExternalEditor", true);
}

} // namespace GApp

namespace GAppTesting {

void resetState()
{
    State& s = state();
    s.paths = PathTexts();
    s.dataFolder.clear();
    s.compCipar = QStringList(6, QString());
    s.externalEditor.clear();
    s.isExternalEditorDefined = false;
    s.pdfEditor.clear();
    s.hasPdfEditor = false;
    s.settingsLoaded = false;
    s.settings.clear();
}

void setInstanceFolder(const QString& folder)
{
    state().singleton.reset();
    state().instanceFolder = folder;
}

} // namespace GAppTesting
