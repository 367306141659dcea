#pragma once

#include "controls/CVisualStylesEnabler.h"

#include <QBuffer>
#include <QByteArray>
#include <QDialog>
#include <QPointer>

class GradientFrameX;
class QLabel;
class QMovie;
class QProgressBar;
class QPushButton;

// The window of a running print job: what is printing, a progress bar, a printer
// animation and a cancel button. It is not modal: the job runs in its holder,
// which lets events through, and it disables its parent while it is up.
class CPrintProgress : public QDialog {
    Q_OBJECT
public:
    CPrintProgress();
    ~CPrintProgress() override;

    // Disables the parent and shows the window without waiting.
    void Create(QWidget* rParentForm);
    void StartPrintingNewTarget(const QString& sTargetName);
    // lProgress in per cent, shown between 1 and 100.
    void StartPrintingNewDoc(const QString& sDocName, qint32 lProgress);
    // Bar full, window hidden, parent enabled again; the window goes away later.
    void FinishedPrinting();

    QLabel* message() const { return m_lblMessage; }
    QProgressBar* progressBar() const { return m_prgPrinting; }
    QPushButton* cancelButton() const { return m_cmdCancelar; }
    QMovie* animation() const { return m_movie; }

signals:
    void OnCancelPrint(CPrintProgress* rSender);

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showAgain();
    void pause(int milliseconds);

    CVisualStylesEnabler m_styles;
    GradientFrameX* m_frame = nullptr;
    QLabel* m_lblMessage = nullptr;
    QLabel* m_anmPrinter = nullptr;
    QProgressBar* m_prgPrinting = nullptr;
    QPushButton* m_cmdCancelar = nullptr;
    QPointer<QWidget> m_parentForm;
    // Where the keyboard was in the form's window when printing began.
    QPointer<QWidget> m_returnFocus;
    // The animation plays from memory: nothing is written to a shared folder.
    QByteArray m_animationBytes;
    QBuffer m_animationBuffer;
    QMovie* m_movie = nullptr;
};
