#include "controls/CAlphaBlendForm.h"

#include "core/ErrorGuard.h"

#include <QWidget>

#include <algorithm>

void CAlphaBlendForm::Create(QWidget* Target, int StartValue)
{
    guarded("CAlphaBlendForm", "Create", [&] {
        m_target = Target;
        m_supported = Target != nullptr;
        if (m_supported)
            apply(StartValue);
    });
}

void CAlphaBlendForm::setTransparency(int value)
{
    guarded("CAlphaBlendForm", "Transparency", [&] {
        m_transparency = value;
        if (m_supported)
            apply(value);
    });
}

void CAlphaBlendForm::apply(int value)
{
    if (!m_target)
        return;
    m_target->setWindowOpacity(std::clamp(value, 0, 255) / 255.0);
    m_target->update();
}
