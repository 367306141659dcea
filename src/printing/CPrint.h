#pragma once

#include "controls/CVisualStylesEnabler.h"

#include <QDialog>
#include <memory>

class CSet;
class CStateMachine;
class CVNumericTextBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// The older print dialog: the current document or the whole dispatch (with a
// choice of résumés, cover letters and labels) and the number of copies. Its
// three states: 1 current document, 2 whole dispatch, 3 boxes edited.
class CPrint : public QDialog {
    Q_OBJECT
public:
    // dispatchHasLabels: whether the active dispatch prints mailing labels.
    explicit CPrint(bool dispatchHasLabels = false, QWidget* parent = nullptr);
    ~CPrint() override;

    // 0 no usable printer or a failure, 1 confirmed (targets and copies filled), 2 cancelled.
    qint32 getPrintingTargets(std::shared_ptr<CSet>& rTargets, qint32& lNumCopies, bool HasValidDispatch,
                              bool CanPrintCurrentDoc);
    void m_rStateMachine_SetState(qint32 state);

    QRadioButton* currentDocOption() const { return m_optCurrentDoc; }
    QRadioButton* dispatchOption() const { return m_optDispatch; }
    QCheckBox* resumesBox() const { return m_chkResumes; }
    QCheckBox* coverLettersBox() const { return m_chkCoverLetters; }
    QCheckBox* labelsBox() const { return m_chkLabels; }
    QLineEdit* copiesBox() const { return m_txtNumCopies; }
    QPushButton* okButton() const { return m_cmdOK; }
    QPushButton* cancelButton() const { return m_cmdCancel; }
    QPushButton* helpButton() const { return m_cmdHelp; }
    qint32 State() const;

private:
    void initGUI();
    void initDFA();
    void initVisualClasses();
    std::shared_ptr<CSet> getTargets() const;
    void checkBoxClicked(QCheckBox* box);
    void enableCopies(bool on);
    void enableBoxes(bool on);

    CVisualStylesEnabler m_styles;
    bool m_dispatchHasLabels = false;
    bool m_hasValidDispatch = false;
    bool m_canPrintCurrentDoc = false;
    bool m_confirmed = false;
    QLabel* m_lblMessage = nullptr;
    QRadioButton* m_optCurrentDoc = nullptr;
    QRadioButton* m_optDispatch = nullptr;
    QGroupBox* m_fraOptions = nullptr;
    QLabel* m_lblNumCopies = nullptr;
    QLineEdit* m_txtNumCopies = nullptr;
    QToolButton* m_updUp = nullptr;
    QToolButton* m_updDown = nullptr;
    QCheckBox* m_chkResumes = nullptr;
    QCheckBox* m_chkCoverLetters = nullptr;
    QCheckBox* m_chkLabels = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QPushButton* m_cmdHelp = nullptr;
    std::unique_ptr<CStateMachine> m_rStateMachine;
    CVNumericTextBox* m_numCopies = nullptr;
};
