#include "printing/UPaperSize.h"

#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "controls/CColor.h"
#include "controls/HyperLabel.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "printing/GPaperSize.h"
#include "services/CRegistry.h"
#include "services/GApp.h"

namespace {
const QString kPaperSize = QStringLiteral("PaperSize");
constexpr qint32 kDinA4 = GPaperSize::A4;
constexpr qint32 kUsLetter = GPaperSize::Letter;
} // namespace

UPaperSize::UPaperSize(QWidget* parent) : UTwoOptionPage(parent) {}

void UPaperSize::Create()
{
    guarded("UPaperSize", "Create", [&] {
        Texts texts;
        texts.header = GString::rcString(41050);
        texts.body = GString::rcString(41051);
        texts.onCaption = GString::rcString(41052);
        texts.offCaption = GString::rcString(41053);
        setUpPage(texts, CColor::getColor(CColor::namedColorHtml(11)));
        loadDefault();
        loadFromRegistry();
        // A paper chosen elsewhere (the editor's page set-up) shows here too.
        connect(GPaperSize::notifier(), &GPaperSize::CNotifier::Changed, this,
                [this](qint32 code) { showChoice(code == kDinA4); });
    });
}

void UPaperSize::loadDefault()
{
    guarded("UPaperSize", "loadDefault", [&] {
        const auto version = GVersion::Current();
        showChoice(version && version->PaperSize() == kDinA4);
    });
}

void UPaperSize::loadFromRegistry()
{
    guarded("UPaperSize", "loadFromRegistry", [&] {
        CRegistry registry;
        if (registry.ValueExists(GApp::RegistryRootKey(), kPaperSize, registry.RootKey())
            && registry.OpenKeyReadOnly(GApp::RegistryRootKey()))
            showChoice(registry.ReadLong(kPaperSize) == kDinA4);
    });
}

void UPaperSize::optionChosen(bool dinA4)
{
    guarded("UPaperSize", dinA4 ? "optDinA4_Click" : "optUSLetter_Click",
            [&] { GPaperSize::choose(dinA4 ? kDinA4 : kUsLetter); });
}

void UPaperSize::recommendedClicked()
{
    guarded("UPaperSize", "cmdDefault_Click", [&] {
        GPaperSize::forget();
        loadDefault();
    });
}

qint32 UPaperSize::Color() const { return headerLabel()->BackColor(); }
void UPaperSize::setColor(qint32 value) { setBackColors(value); }
qint32 UPaperSize::BorderColor() const { return headerLabel()->BorderColor(); }
void UPaperSize::setBorderColor(qint32 value) { setBorderColors(value); }
