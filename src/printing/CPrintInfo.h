#pragma once

#include "controls/CVisualStylesEnabler.h"
#include "services/GPrintSystem.h"

#include <QDialog>
#include <QHash>
#include <memory>

class CPrintOutput;
class CSet;
class CVNumericTextBox;
class GradientFrameX;
class HyperLabel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

// The print dialog of a dispatch: which documents (résumés, cover letters and,
// for a dispatch with a recipient, mailing labels), how many copies, and on which
// printer; with no printer installed, or by choice, the jobs go to PDF files.
class CPrintInfo : public QDialog {
    Q_OBJECT
public:
    // The most copies one command prints.
    static constexpr qint32 MaxCopies = 99;

    // dispatchType: the active dispatch's type (labels are offered when it has a recipient);
    // documentName proposes the PDF file's name.
    explicit CPrintInfo(qint32 dispatchType, const QString& documentName = {}, QWidget* parent = nullptr);
    ~CPrintInfo() override;

    // Shows the dialog modally: True when it was closed with Print (click or Enter).
    bool getPrintingInfo();
    // The copies asked for; 0 when the text cannot be read as a count.
    qint32 Copies() const;
    // A new set on every read: 1 résumés, 2 cover letters, 3 labels (types with a recipient only).
    std::shared_ptr<CSet> Targets() const;
    // Where the jobs go; the same object for every copy of one command.
    std::shared_ptr<CPrintOutput> Output() const { return m_output; }

    QCheckBox* resumeBox() const { return m_chkResume; }
    QCheckBox* coverBox() const { return m_chkCover; }
    QCheckBox* labelBox() const { return m_chkLabel; }
    QLineEdit* copiesBox() const { return m_txtNumCopies; }
    QToolButton* upButton() const { return m_cmdUp; }
    QToolButton* downButton() const { return m_cmdDown; }
    QComboBox* printerBox() const { return m_cboPrinter; }
    QLineEdit* pdfPathBox() const { return m_txtPdfPath; }
    HyperLabel* printerPanel() const { return m_hblPrinter; }
    QPushButton* printButton() const { return m_cmdPrint; }
    QPushButton* cancelButton() const { return m_cmdCancel; }

    // String 8715 filled with a printer's name, port and driver.
    static QString printerDescription(const QString& name, const QString& port, const QString& driver);

private:
    void initGUI();
    void initCheckBoxes();
    void fillPrinters();
    void showPrinter();
    void stepCopies(qint32 step);
    void cmdPrint_Click();
    void browsePdf();

    CVisualStylesEnabler m_styles;
    qint32 m_dispatchType = 0;
    QString m_documentName;
    GradientFrameX* m_frame = nullptr;
    HyperLabel* m_hblPrinter = nullptr;
    QLabel* m_picPrinter = nullptr;
    QComboBox* m_cboPrinter = nullptr;
    QWidget* m_pdfRow = nullptr;
    QLabel* m_lblPdfPath = nullptr;
    QLineEdit* m_txtPdfPath = nullptr;
    QPushButton* m_cmdBrowse = nullptr;
    HyperLabel* m_hblPrinterOptions = nullptr;
    QCheckBox* m_chkResume = nullptr;
    QCheckBox* m_chkCover = nullptr;
    QCheckBox* m_chkLabel = nullptr;
    QLabel* m_txtCopies = nullptr;
    QLineEdit* m_txtNumCopies = nullptr;
    QToolButton* m_cmdUp = nullptr;
    QToolButton* m_cmdDown = nullptr;
    QPushButton* m_cmdPrint = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    CVNumericTextBox* m_numCopies = nullptr;
    std::shared_ptr<CPrintOutput> m_output;
    // The printers listed when the dialog opened, by name.
    QHash<QString, IPrintSystem::Printer> m_printers;
    bool m_printPressed = false;
};
