#pragma once

#include "core/GVariant.h"

#include <memory>
#include <vector>

class CVYearPicker;
class QComboBox;
class QWidget;

// The wrappers a page puts over its career-log boxes (no "^" or "§") and its
// year pickers, kept for as long as the page's form lives.
class CInputWrappers {
public:
    CInputWrappers();
    ~CInputWrappers();

    // The box, wrapped.
    QWidget* text(QWidget* box);
    QWidget* combo(QComboBox* box);
    // A year picker over the combo box, which starts empty; "Presente" is offered only
    // where the year can be the present (an end, not a start).
    void yearPicker(QComboBox* box, bool canBePresent = true);
    void keep(std::shared_ptr<IObject> wrapper);
    void clear();

private:
    std::vector<std::shared_ptr<IObject>> m_wrappers;
    std::vector<std::unique_ptr<CVYearPicker>> m_yearPickers;
};
