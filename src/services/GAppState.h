#pragma once

// The state GApp keeps for the run, shared by its files (paths, settings
// table, single instance). Only GApp's own files include this.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <memory>

class CApplicationSingleton;

namespace GAppState {

struct PathTexts {
    bool loaded = false;
    QString companiesDb, labels, lex, help, book, careerLog;
};

struct State {
    State();
    ~State();
    PathTexts paths;
    QString dataFolder;
    std::unique_ptr<CApplicationSingleton> singleton;
    QString instanceFolder;
    QStringList compCipar = QStringList(6, QString());
    QString externalEditor;
    bool isExternalEditorDefined = false;
    QString pdfEditor;
    bool hasPdfEditor = false;
    // The four facts above are looked up at their first use, once a run: the
    // desktop's answer takes an outside program (xdg-mime) that held the start
    // for most of its time. Whether the user had chosen an editor of their own
    // is taken when the settings are loaded.
    bool editorsPending = false;
    bool editorChosenByUser = false;
    bool settingsLoaded = false;
    std::map<QString, QVariant> settings;
};

State& state();
// The product title of the string table, or the built-in one.
QString productTitle();
// The product's key under HKEY_CURRENT_USER ("Software\<company>\<product>\").
QString programKey();
// The folder and file names of the string table, read once.
const PathTexts& pathTexts();

} // namespace GAppState
