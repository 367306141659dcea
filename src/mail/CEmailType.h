#pragma once

#include "controls/CVisualStylesEnabler.h"
#include "mail/EEmailFormat.h"

#include <QDialog>
#include <array>

class HyperLabel;
class QPushButton;
class QRadioButton;

// Asks how the résumé and the cover letter travel by e-mail: in the body or
// attached, formatted or plain, as RTF or as PDF.
class CEmailType : public QDialog {
    Q_OBJECT
public:
    explicit CEmailType(QWidget* parent = nullptr);

    // Shows the dialog modally: the chosen format, 5 when no option is chosen,
    // 0 when the dialog was closed without OK.
    EEmailFormat getEmailType();

    // The option button of a format (1 to 6); option 1 is never shown.
    QRadioButton* option(int format) const { return m_options.at(static_cast<size_t>(format - 1)); }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    // The answer as the dialog stands now (as if closed with OK when accepted).
    EEmailFormat chosenFormat() const;

private:
    CVisualStylesEnabler m_styles;
    HyperLabel* m_hblTypes;
    std::array<QRadioButton*, 6> m_options{};
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
