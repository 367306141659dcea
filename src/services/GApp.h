#pragma once

#include "core/GSafeFile.h"

#include <functional>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class CApplicationSingleton;
class ICompanyDB;
class QImage;
class QPrinter;
class QWidget;

// The application globals: folders and files, the registry settings with their
// defaults, single instance, window placement, the registered outside programs,
// printers and a few facts of the build. Folder results end in "/".
namespace GApp {

// ---- Folders and files
QString Path();
// The user's application-data folder + the product title without accents + "/".
// Cached once worked out; a failure is reported, gives "" and is tried again.
QString DataFolder();
QString DispatchPath();
QString CareerLogPath();
QString OldCareerLogPath();
QString MultipleCareerLogPath();
QString LabelsPath();
QString LexPath();
QString HelpPath();
QString AbsoluteHelpPath();
QString BookPath();
bool HasBook();
bool HasCompaniesDB();
// Positions 0 to 5 of the companies-database parameters (set by the settings loader).
QString CompCipar(qint32 position);
// A new empty companies database on every call (the handle is not used),
// unless a maker was installed: then the maker's database.
std::shared_ptr<ICompanyDB> CompanyDb(qint32 hIsisApp);
// Installed by the start-up switch that opens a companies database; an empty
// maker brings the empty database back.
void setCompanyDbMaker(std::function<std::shared_ptr<ICompanyDB>(qint32 hIsisApp)> maker);
qint32 defaultSpellCheckerDictionaryId();
// "<product> v. <major>.<minor> r. <revision>".
QString AppName();
// The splash picture as stored, not yet decoded: decoding is the costly part.
QByteArray SplashData();
QImage Splash();
QImage About();

int versionMajor();
int versionMinor();
int versionRevision();
// The program file's name without extension.
QString exeBaseName();

// The files that go with an error report: each given path that exists. Nothing
// personal is added: the career log never goes into a report.
QStringList copyDebugFiles(const QStringList& paths);

// ---- Start-up, single instance and exit
// Loads the path texts and makes the data folder and the dispatches folder.
void initPaths();
// True when another instance of the program runs.
bool hasPrevInstance();
// The name of the single-instance lock: one running program per data folder.
QString instanceName();
// Asks the running instance to bring its main window to the front and ends this
// process; returns only when the running instance could not be reached.
void activatePrevInstance();
// The single-instance object, once hasPrevInstance has made it (else nullptr).
CApplicationSingleton* applicationSingleton();
// Clears the new files that writes of the program's own files left when a run
// stopped before their rename (GSafeFile::clearLeftovers), in the folders of the
// career log, the label sheets, the user's words and the settings file and in
// each dispatch's folder: those not written whole or holding what their file
// holds go; a whole one that differs is kept as a recovered copy, and the
// person is told where. Only at start, once this program alone holds the data
// folder.
GSafeFile::Leftovers clearLeftovers();
bool setAppText();
void unloadApp();

// ---- Printers and registered programs
bool HasPrinter();
// The desktop's default printer, or none (reported).
std::unique_ptr<QPrinter> DefaultPrinter();
// The open command registered for the extension (no dot), or ""; never reports.
QString getOpenCommandForExtension(const QString& extension);
QString getRtfEditor();
QString getPdfEditor();
QString ExternalEditor();
bool IsExternalEditorDefined();
QString PDFEditor();
bool hasPdfEditor();

// ---- Registry routines by path, without an object
// One value: its text of exactly the stored length, its number, or -1 when the key
// or value is missing or of another type; Empty when the lookup itself failed.
QVariant regGetKeyEx(qint32 root, const QString& keyPath, const QString& valueName);
// A value under the settings key; the default when missing (a stored -1 counts as missing).
QVariant regGetValue(const QString& valueName, const QVariant& defaultValue);
// Writes under the settings key: a non-empty text as a text value of exactly that
// text, else the number as a DWORD. 0 on success, 2 when the settings key cannot be
// opened, -1 otherwise. Reports nothing.
qint32 regSetValue(const QString& valueName, const QString& text, qint32 number);

// ---- Settings: read once at start, changed through the accessors, written at exit
// The settings key under HKEY_CURRENT_USER: "software\\<company>\\<product>\\Conf".
QString RegistryRootKey();
// Whether the program's own key (the settings key's parent) exists.
bool KeyExists();
// Creates the company, product and "Conf" keys below "Software".
bool createKey();
void setDefaultValues();
void loadFromRegistry();
void commitToRegistry();
// Tells the person, once, that the settings file could not be read (the options
// are back to their defaults) and where it was kept.
void tellSettingsKeptAside();

bool ConvertedToVelmIsis();
void setConvertedToVelmIsis(bool value);
// Component 0: the browser-version warning; 1: the missing-PDF-reader warning.
bool neverAgain(qint32 component);
void setNeverAgain(qint32 component, bool value);
bool notifyRtfError();
void setNotifyRtfError(bool value);
bool WarnOnSemanticMistakes();
void setWarnOnSemanticMistakes(bool value);
bool AlreadyWarnedAboutPhoneNumber();
void setAlreadyWarnedAboutPhoneNumber(bool value);
bool AlreadyConvertedFromAccentedVersion();
void setAlreadyConvertedFromAccentedVersion(bool value);
bool Sound();
void setSound(bool value);
bool Tips();
void setTips(bool value);
qint32 LastTip();
void setLastTip(qint32 value);
qint32 Order();
void setOrder(qint32 value);
bool WizardHelpAutoOn();
void setWizardHelpAutoOn(bool value);
bool SortWorkExperience();
void setSortWorkExperience(bool value);
bool SortRelatedExperience();
void setSortRelatedExperience(bool value);
QString SortWorkExperienceBy();
void setSortWorkExperienceBy(const QString& value);
QString SortRelatedExperienceBy();
void setSortRelatedExperienceBy(const QString& value);
bool SortWorkExperienceReversed();
void setSortWorkExperienceReversed(bool value);
bool SortRelatedExperienceReversed();
void setSortRelatedExperienceReversed(bool value);
bool ChronoReversed();
void setChronoReversed(bool value);
bool EmphasizeCoverLetter();
void setEmphasizeCoverLetter(bool value);
bool IsExternalEditorDefinedByUser();
QString UserDefinedExternalEditor();
// An empty text changes nothing; any other is kept and marks the editor as the user's own.
void setUserDefinedExternalEditor(const QString& value);

} // namespace GApp

// Only for tests.
namespace GAppTesting {
// Forget the cached settings and data folder, as at program start.
void resetState();
// Where the single-instance lock and socket live; drops the single-instance object.
void setInstanceFolder(const QString& folder);
} // namespace GAppTesting
