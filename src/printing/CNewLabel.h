#pragma once

#include <QDialog>
#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

class CLabel;
class CNewLabelDrawing;
class CVNumericTextBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The dialog in which the user defines a new label sheet: each length in its own
// captioned box, beside a drawing of the sheet the values make; OK checks the
// values against the page and against each other.
class CNewLabel : public QDialog {
    Q_OBJECT
public:
    // The typed values, lengths in the paper's unit (millimetres for A4, inches for Letter).
    struct Values {
        QString name;
        float columns = 1, rows = 1;
        float topMargin = 0, leftMargin = 0, rightMargin = 0;
        float verticalGap = 0, horizontalGap = 0;
        float labelTopMargin = 0, labelLeftMargin = 0;
        float labelWidth = 0, labelHeight = 0;
    };
    // The first check that fails: its step (0 when all pass), its string and
    // whether it is a question the user may answer with Yes to keep the values.
    struct Verdict {
        int step = 0;
        int stringId = 0;
        bool question = false;
    };

    explicit CNewLabel(QWidget* parent = nullptr);
    ~CNewLabel() override;

    // Shows the dialog and fills the sheet when the user accepts: 1 accepted,
    // 2 cancelled or closed, 0 after a failure.
    int getNewLabel(CLabel& rLabel);

    // The seven checks in their order.
    static Verdict check(const Values& values, bool metric);
    // A question's or message's text as shown.
    static QString verdictText(const Verdict& verdict, bool metric);

    // For tests and the screenshots: the boxes as the user sees them.
    QLineEdit* box(const char* name) const;
    QComboBox* printerType() const { return m_printerType; }
    Values values() const;
    // OK pressed: runs the checks and closes the dialog when they accept.
    void cmdOK_Click();
    // Where the drawing puts the paper and a label of the typed grid.
    QRectF drawnPaper() const;
    QRectF drawnLabel(int row, int column) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void setUp();
    float valueOf(const QLineEdit* box, const CVNumericTextBox* wrapper) const;

    bool m_metric = false;
    bool m_accepted = false;
    QLineEdit* m_name = nullptr;
    QComboBox* m_printerType = nullptr;
    QLabel* m_units = nullptr;
    CNewLabelDrawing* m_drawing = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    std::vector<QLineEdit*> m_boxes;
    std::vector<std::unique_ptr<CVNumericTextBox>> m_wrappers;
};
