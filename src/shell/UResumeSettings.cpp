/*
 * Runs an options page that switches one boolean setting, driven by a table of texts, accessors
 * and a registry name. Create fills the two-option page from that table and shows the value in
 * force; a choice then goes through optionChosen, which changes the running program first and the
 * registry second. The two concrete pages only supply their tables.
 */
#include "shell/UResumeSettings.h"

#include "controls/CColor.h"
#include "controls/HyperLabel.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "services/CRegistry.h"
#include "services/GApp.h"

namespace {
QString recommendedCaption(int id) { return GString::rcString(id) + QLatin1Char(' ') + GString::rcString(40031); }
} // namespace

USettingSwitchPage::USettingSwitchPage(Setting setting, QWidget* parent)
    : UTwoOptionPage(parent), m_setting(std::move(setting))
{
}

void USettingSwitchPage::Create()
{
    guarded(m_setting.module, "Create", [&] {
        // Just one of the two options is marked: it gets the bold face and the extra words of
        // recommendedCaption.
        const bool onRecommended = m_setting.recommended;
        Texts texts;
        texts.header = GString::rcString(m_setting.header);
        texts.body = GString::rcString(m_setting.body);
        texts.onCaption = onRecommended ? recommendedCaption(m_setting.onCaption) : GString::rcString(m_setting.onCaption);
        texts.offCaption =
            onRecommended ? GString::rcString(m_setting.offCaption) : recommendedCaption(m_setting.offCaption);
        texts.boldOn = onRecommended;
        texts.boldOff = !onRecommended;
        setUpPage(texts, CColor::getColor(CColor::namedColorHtml(m_setting.namedBorderColor)));
        showChoice(m_setting.read());
    });
}

qint32 USettingSwitchPage::Color() const { return guarded(m_setting.module, "Color", 0, [&] { return headerLabel()->BorderColor(); }); }

void USettingSwitchPage::setColor(qint32 value)
{
    guarded(m_setting.module, "Color", [&] { setBorderColors(value); });
}

void USettingSwitchPage::optionChosen(bool on)
{
    guarded(m_setting.module, "saveToRegistry", [&] {
        // Applied before the registry is opened, so the choice holds for this run even if the key
        // cannot be opened.
        m_setting.write(on);
        CRegistry registry;
        if (registry.OpenKey(GApp::RegistryRootKey()))
            registry.WriteLong(QString::fromLatin1(m_setting.registryName), on ? 1 : 0);
    });
}

void USettingSwitchPage::recommendedClicked()
{
    guarded(m_setting.module, "cmdRecommended_Click", [&] {
        // Shows the recommended option on the page, then stores it by the same route as a choice
        // made by hand.
        showChoice(m_setting.recommended);
        optionChosen(m_setting.recommended);
    });
}

// The values are positional and must keep the order of Setting: here recommended is true, the
// header 40025, the body 40027, the captions 40029 (on) and 40030 (off), and the border colour
// 144.
UResumeSettings::UResumeSettings(QWidget* parent)
    : USettingSwitchPage({"UResumeSettings", "fSortWorkExperience", &GApp::SortWorkExperience,
                          &GApp::setSortWorkExperience, true, 40025, 40027, 40029, 40030, 144},
                         parent)
{
}

// Recommended is false here, so the off caption, 40024, is the one marked and bold.
UCoverLetterSettings::UCoverLetterSettings(QWidget* parent)
    : USettingSwitchPage({"UCoverLetterSettings", "fEmphasizeCoverLetter", &GApp::EmphasizeCoverLetter,
                          &GApp::setEmphasizeCoverLetter, false, 40026, 40028, 40023, 40024, 138},
                         parent)
{
}
