#pragma once

#include <QDialog>
#include <QFont>

class QComboBox;
class QLabel;
class QPushButton;
class CSymbolGrid;

// The symbol picker: the character codes 32 to 255 (Windows-1252) drawn in a
// chosen font on a grid of 32 columns and 7 rows, a font list, a large preview,
// a sample line and the chosen code.
class CSymbol : public QDialog {
    Q_OBJECT
public:
    static constexpr int Columns = 32;
    static constexpr int Rows = 7;

    explicit CSymbol(QWidget* parent = nullptr);
    ~CSymbol() override;

    void Create(const QString& sFont, const QString& sInsert, const QString& sCancel, const QString& sAsciiCode,
                const QString& sTitle);
    // 1 with the chosen font and one-character text written back on Insert; 2 on
    // Cancel (both as normalised); 0 when the dialog failed before it was shown.
    int getSymbol(QString& sFontName, QString& sSymbol);

    // The grid's geometry: a code's cell and the code of a cell (-1 outside the grid).
    static int getColFromCode(int code) { return code % Columns; }
    static int getRowFromCode(int code) { return code / Columns - 1; }
    static int getCodeFromCell(int column, int row);
    // The family of a font list entry: the system lists a family offered by several
    // foundries as "Family [Foundry]"; the family alone is what a document can name.
    static QString familyOf(const QString& entry);

    QComboBox* fonts() const { return m_cboFonts; }
    CSymbolGrid* grid() const { return m_picDisplay; }
    QLabel* preview() const { return m_lblThumbnail; }
    QLabel* codeLabel() const { return m_lblAscii; }
    QLabel* sample() const { return m_lblLorem; }
    QPushButton* insertButton() const { return m_cmdInsert; }
    // The character the preview shows.
    QString getChar() const { return m_symbol; }
    // The code of the marked cell; -1 when no cell is marked.
    int markedCode() const;

private:
    void initGUI();
    void initCombo();
    void updateLabels();
    void chooseCode(int code);
    void showSymbol(const QString& symbol);
    // The entry of the font list for a font name: the exact entry, else the first of its family.
    int findFont(const QString& name) const;
    // Adds a family the system lacks to the list, in its place; its index.
    int addFamily(const QString& family);

    QString m_sFont, m_sInsert, m_sCancel, m_sAsciiCode, m_sTitle;
    QLabel* m_lblFont;
    QComboBox* m_cboFonts;
    QLabel* m_lblThumbnail;
    QPushButton* m_cmdInsert;
    QPushButton* m_cmdCancel;
    CSymbolGrid* m_picDisplay;
    QLabel* m_lblLorem;
    QLabel* m_lblAscii;
    QString m_symbol;
    bool m_loaded = false;
};
