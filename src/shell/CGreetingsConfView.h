#pragma once

#include <QDialog>

class HyperLabel;
class QPushButton;

// Asked once, before the first résumé: shows the salutation conventions in force and
// lets the user accept them or go to the salutations tab of the options.
class CGreetingsConfView : public QDialog {
    Q_OBJECT
public:
    // The modal hook's answers: 1 is OK, 2 is "Cambiar...", anything else the close box.
    enum Answer { Closed = 0, Accepted = 1, Change = 2 };

    explicit CGreetingsConfView(QWidget* parent = nullptr);

    // True only when the user closed the window through OK (or Enter).
    bool queryModifyAddressingOptions();
    // True when the user went to the salutations through "Cambiar...".
    bool changeChosen() const { return m_changeChosen; }
    // The window's text: the salutations letters use now, the user's own when set.
    static QString announcedSalutations();

private:
    void cmdEdit_Click();

    HyperLabel* m_hblMessage;
    QPushButton* m_cmdEdit;
    QPushButton* m_cmdOK;
    bool m_accepted = false;
    bool m_changeChosen = false;
};
