#include "wizard/CTextPickerLook.h"

#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "widgets/common/ITextPicker.h"

namespace {
constexpr int kLoadingMessage = 8007;
constexpr int kTextPickerLookPrompt = 8123;
} // namespace

CTextPickerLook::CTextPickerLook(const char* module, const Look& look) : m_module(module), m_look(look) {}

void CTextPickerLook::Config(ITextPicker& Picker)
{
    guarded(m_module, "ITextPickerConfigurator_Config", [&] {
        Picker.setFirstFont(QString::fromLatin1(m_look.firstFont), m_look.firstSize);
        Picker.setFirstColor(m_look.firstColor);
        Picker.setSecondColor(m_look.secondColor);
        Picker.setSecondFont(QString::fromLatin1(m_look.secondFont), m_look.secondSize);
        Picker.setLoadingMessage(GString::rcString(kLoadingMessage));
        Picker.setPrompt(GString::rcString(kTextPickerLookPrompt));
    });
}
