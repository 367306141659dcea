#pragma once

#include "controls/CVisualStylesEnabler.h"

#include <QDialog>

class HyperLabel;
class QPushButton;
class UEmailSettings;

// Tells the user that a provider's address needs a login for its mail to
// arrive, and offers the account settings preset for that provider.
class CNoAuthConflictAlerter : public QDialog {
    Q_OBJECT
public:
    explicit CNoAuthConflictAlerter(QWidget* parent = nullptr);

    // 1 when closed with "save", else 5.
    int alert(const QString& sEmail, int MailServer);
    // Sets the dialog up for the address (as alert does) without showing it.
    void prepare(const QString& sEmail, int MailServer);
    bool TestPassed() const { return m_testPassed; }
    void saveToRegistry();
    // Registers the dialog as the alert of the e-mail layer.
    static void install();

    UEmailSettings* settings() const { return m_settings; }
    QPushButton* cmdSave() const { return m_cmdSave; }
    QPushButton* cmdIgnore() const { return m_cmdIgnore; }
    HyperLabel* hlbMessage() const { return m_hlbMessage; }

protected:
    void reject() override;

private:
    CVisualStylesEnabler m_styles;
    bool m_testPassed = false;
    bool m_saved = false;
    HyperLabel* m_hlbMessage;
    UEmailSettings* m_settings;
    QPushButton* m_cmdIgnore;
    QPushButton* m_cmdSave;
};
