#pragma once

#include <QDialog>
#include <QString>
#include <memory>

class CStateMachine;
class HyperLabel;
class QLabel;
class QLineEdit;
class QPushButton;

// Asks for a dispatch name on its own (the one-step résumé names its dispatch
// with it), with every name rule tested in the dialog: asking, four refusals
// (empty, taken, not a folder name, too long) and accepted, after which it shows
// its verdict for a moment and closes.
class CVDispatchNamePicker : public QDialog {
    Q_OBJECT
public:
    explicit CVDispatchNamePicker(QWidget* owner = nullptr);
    ~CVDispatchNamePicker() override;

    // 1 with name set to the trimmed name when one was accepted, 2 after Cancel
    // (name unchanged), 0 when the dialog failed.
    int getDispatchName(QString& name, int eStyle);

    // The dialog's state (1 to 7) and parts, for the tests.
    int State() const;
    QLineEdit* nameBox() const { return m_txtName; }
    HyperLabel* message() const { return m_hblMsg; }
    QPushButton* okButton() const { return m_cmdOK; }
    QPushButton* cancelButton() const { return m_cmdCancel; }
    // How long the accepted state stays visible, in milliseconds.
    void setAcceptedPause(int ms) { m_acceptedPause = ms; }

private:
    void m_rStateMachine_SetState(int state);
    // The state the typed name leads to.
    int verdict() const;
    void onOK();
    QString styleName() const;

    std::unique_ptr<CStateMachine> m_rStateMachine;
    int m_style = 0;
    bool m_cancelled = false;
    int m_acceptedPause = 900;
    HyperLabel* m_hblInstructions = nullptr;
    HyperLabel* m_hblMsg = nullptr;
    QLabel* m_picIcon = nullptr;
    QLineEdit* m_txtName = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
};
