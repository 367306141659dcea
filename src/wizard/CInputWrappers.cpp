/*
 * Puts wrappers over a page's input boxes and year pickers over its combo boxes, and holds them in
 * two lists so that they live until clear is called or this object goes.
 */
#include "wizard/CInputWrappers.h"

#include "core/GString.h"
#include "wizard/CVRestrictedCombobox.h"
#include "wizard/CVRestrictedTextbox.h"
#include "wizard/CVYearPicker.h"
#include "wizard/GIsisRestrictedFields.h"
#include "wizard/ISemanticMistake.h"

#include <QComboBox>

namespace {
constexpr int kPresent = 2201;
constexpr int kNoYear = 2202;
} // namespace

// Defined here, where CVYearPicker is a complete type, because the unique_ptr list must be able to
// delete its pickers.
CInputWrappers::CInputWrappers() = default;
CInputWrappers::~CInputWrappers() = default;

QWidget* CInputWrappers::text(QWidget* box)
{
    std::shared_ptr<ISemanticMistake> check;
    m_wrappers.push_back(GIsisFields::makeIsisRestrictedTextBox(box, check));
    return box;
}

QWidget* CInputWrappers::combo(QComboBox* box)
{
    std::shared_ptr<ISemanticMistake> check;
    m_wrappers.push_back(GIsisFields::makeIsisRestrictedComboBox(box, check));
    return box;
}

void CInputWrappers::yearPicker(QComboBox* box, bool canBePresent)
{
    auto picker = std::make_unique<CVYearPicker>();
    picker->Create(box, canBePresent ? GString::rcString(kPresent) : QString(), GString::rcString(kNoYear));
    // Done after Create, so that the box starts blank whatever the picker has put in it.
    box->setCurrentIndex(-1);
    box->setEditText(QString());
    m_yearPickers.push_back(std::move(picker));
}

void CInputWrappers::keep(std::shared_ptr<IObject> wrapper)
{
    m_wrappers.push_back(std::move(wrapper));
}

void CInputWrappers::clear()
{
    m_wrappers.clear();
    m_yearPickers.clear();
}
