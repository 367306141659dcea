#pragma once

#include <QDialog>
#include <memory>

class CVNumericTextBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TxTextControl;

// Asks for the rows (1 to 1000) and columns (1 to 40) of a new table and shows a
// live sample of it.
class CTable : public QDialog {
    Q_OBJECT
public:
    explicit CTable(QWidget* parent = nullptr);
    ~CTable() override;

    // Keeps the editor's control (the dialog never changes it) and wraps the two boxes.
    void Create(TxTextControl* rText);
    // 1 with rows and columns written back when the user chose Insert, 2 when cancelled, 0 on failure.
    int insertTable(qint16& iRows, qint16& iColumns);

    QLineEdit* rowsBox() const { return m_txtRows; }
    QLineEdit* columnsBox() const { return m_txtColumns; }
    // The arrows: rows up and down, columns up and down.
    QToolButton* arrow(bool columns, bool up) const;
    TxTextControl* sample() const { return m_txSample; }
    QPushButton* insertButton() const { return m_cmdInsert; }

private:
    void drawSample();
    void step(QLineEdit* box, int delta);

    TxTextControl* m_document = nullptr;
    QLineEdit* m_txtRows;
    QLineEdit* m_txtColumns;
    QToolButton* m_rowsUp;
    QToolButton* m_rowsDown;
    QToolButton* m_columnsUp;
    QToolButton* m_columnsDown;
    TxTextControl* m_txSample;
    QPushButton* m_cmdInsert;
    QPushButton* m_cmdCancel;
    std::unique_ptr<CVNumericTextBox> m_rows;
    std::unique_ptr<CVNumericTextBox> m_columns;
};
