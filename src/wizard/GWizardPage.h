#pragma once

#include <QString>

class QWidget;

// Helpers shared by the wizard pages.
namespace GWizardPage {

// Offers the lines of sNewValue (separated by CR or LF) in the multi-line picker
// and answers the chosen one without HTML markup, trimmed; "" when none was chosen.
QString selectFromList(const QString& Caption, const QString& hblMessage, const QString& sNewValue,
                       QWidget* owner = nullptr);

} // namespace GWizardPage
