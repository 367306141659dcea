#pragma once

#include <QDialog>
#include <functional>

class HyperLabel;
class QPushButton;

// The paper-size question asked before the first résumé is made: OK accepts the
// paper the program uses; Cambiar closes it and shows the paper settings.
class CPaperSizeConfView : public QDialog {
    Q_OBJECT
public:
    // showPaperSettings: what Cambiar opens (the options panel's paper tab).
    explicit CPaperSizeConfView(QWidget* owner = nullptr, std::function<void()> showPaperSettings = {});
    ~CPaperSizeConfView() override;

    // True when the user confirmed with OK (a click or Enter).
    bool queryModifyPaperSizeOptions();

    QPushButton* okButton() const { return m_cmdOK; }
    QPushButton* editButton() const { return m_cmdEdit; }
    HyperLabel* message() const { return m_hblMessage; }

    // What the question says: the paper the documents will be made on. The
    // Spanish editions on their own A4 name Spain's norm; any other edition or
    // choice names the paper in force, never another country's rule.
    static QString noticeCaption();

private:
    void initGUI();
    // Centred on the owner's window, or on the screen without a shown owner.
    void placeOverOwner();

    std::function<void()> m_showPaperSettings;
    HyperLabel* m_hblMessage = nullptr;
    QPushButton* m_cmdEdit = nullptr;
    QPushButton* m_cmdOK = nullptr;
    bool m_confirmed = false;
};
