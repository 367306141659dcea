#pragma once

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TxTextControl;

// The editor's find and replace window: one per control, kept open beside the
// document while the user goes on editing.
class CFindReplace : public QDialog {
    Q_OBJECT
public:
    // Shows the control's window (made on first use) in find or replace form.
    static CFindReplace* open(TxTextControl* control, bool replace);

    explicit CFindReplace(TxTextControl* control);

    void setReplaceMode(bool replace);
    // Selects the next hit from the caret; False (and the user told) when there is none.
    bool findNext();
    // Replaces the selection when it is a hit, then finds the next one.
    void replace();
    // Replaces every hit in the document; the number replaced.
    int replaceAll();

    QLineEdit* findBox() const { return m_findText; }
    QLineEdit* replaceBox() const { return m_replaceText; }
    QCheckBox* matchCase() const { return m_matchCase; }
    QCheckBox* searchUp() const { return m_searchUp; }

private:
    int flags() const;
    bool selectionIsHit() const;
    // The control's selection in screen coordinates.
    QRect selectionOnScreen() const;
    // Moves the window off the selection, as word processors keep a hit in sight.
    void standClearOfSelection();

    QPointer<TxTextControl> m_control;
    QLineEdit* m_findText;
    QLabel* m_replaceLabel;
    QLineEdit* m_replaceText;
    QCheckBox* m_matchCase;
    QCheckBox* m_searchUp;
    QPushButton* m_cmdFind;
    QPushButton* m_cmdReplace;
    QPushButton* m_cmdReplaceAll;
    QPushButton* m_cmdClose;
};
