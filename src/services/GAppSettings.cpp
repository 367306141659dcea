// The settings part of GApp: the table of settings kept under the program's
// key, loaded at start and written back at exit, and the registry routines.
#include "services/GApp.h"

#include "AppVersion.h"
#include "core/ErrorGuard.h"
#include "core/GConvert.h"
#include "core/GString.h"
#include "core/registry/RegistryStore.h"
#include "services/GAppState.h"
#include "services/GPlainBox.h"

#include <QCoreApplication>
#include <QDir>
#include <vector>

using namespace GAppState;

namespace {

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
    case Kind::TextToNul:
        return GString::upToNul(GConvert::toText(stored));
    case Kind::Text:
        break;
    }
    return GConvert::toText(stored);
}

} // namespace

namespace GApp {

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
        s.pdfEditor.clear();
        s.hasPdfEditor = false;
        s.editorChosenByUser = IsExternalEditorDefinedByUser();
        s.editorsPending = true;
    });
}

void commitToRegistry()
{
    guarded("GApp", "commitToRegistry", [] {
        // Without a loaded cache there is nothing true to write back.
        if (!state().settingsLoaded)
            return;
        {
            // Every value in one write of the settings file.
            const RegistryStore::Batch oneWrite;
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
        }
        // Settings that could not be written are still those of this run; the file keeps the last ones written.
        const QString failure = RegistryStore::lastFailure();
        if (!failure.isEmpty())
            GPlainBox::show(QStringLiteral("GApp.commitToRegistry"), GPlainBox::Icon::Warning, GString::rcString(8700),
                            GString::rcString(48414).arg(failure));
    });
}

void tellSettingsKeptAside()
{
    guarded("GApp", "tellSettingsKeptAside", [] {
        const QString kept = RegistryStore::takeKeptAside();
        if (!kept.isEmpty())
            GPlainBox::show(QStringLiteral("GApp.settingsKeptAside"), GPlainBox::Icon::Warning, GString::rcString(8700),
                            GString::rcString(48447).arg(QDir::toNativeSeparators(kept)));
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
