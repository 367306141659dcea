#pragma once

#include <QString>

// One label-sheet definition: its grid, margins, gaps and label size in the
// sheet's unit (Units: 5 inches, 6 millimetres), the paper (1 Letter, 9 A4) and
// the printer type (0 laser, 1 inkjet). Stored as one record of the label-sheet
// database, tags 10 to 25, each field one plain text.
class CLabel {
public:
    enum PaperTypes { Letter = 1, A4 = 9 };
    enum UnitCodes { Inches = 5, Millimeters = 6 };

    // Fills the definition; paper and unit follow the paper in force (A4 and
    // millimetres, or Letter and inches).
    void Create(const QString& name, const QString& equivalents, qint32 printerType, qint32 rows, qint32 columns,
                float sheetTopMargin, float sheetLeftMargin, float sheetRightMargin, float horizontalGap,
                float verticalGap, float labelTopMargin, float labelLeftMargin, float labelWidth, float labelHeight);
    // Reads record mfn onto the shelf and fills the definition from it; False
    // (the definition unchanged) when the record cannot be read.
    bool CreateFromDb(int hSpace, int hShelf, int lMfn);
    // Writes the definition as a new record: its number, or 0 on failure.
    int Persist(int hSpace, int hShelf) const;

    QString Name() const { return m_name; }
    void setName(const QString& value) { m_name = value; }
    QString Equivalents() const { return m_equivalents; }
    void setEquivalents(const QString& value) { m_equivalents = value; }
    qint32 PrinterType() const { return m_printerType; }
    void setPrinterType(qint32 value) { m_printerType = value; }
    qint32 Rows() const { return m_rows; }
    void setRows(qint32 value) { m_rows = value; }
    qint32 Columns() const { return m_columns; }
    void setColumns(qint32 value) { m_columns = value; }
    float SheetTopMargin() const { return m_sheetTopMargin; }
    void setSheetTopMargin(float value) { m_sheetTopMargin = value; }
    float SheetLeftMargin() const { return m_sheetLeftMargin; }
    void setSheetLeftMargin(float value) { m_sheetLeftMargin = value; }
    float SheetRightMargin() const { return m_sheetRightMargin; }
    void setSheetRightMargin(float value) { m_sheetRightMargin = value; }
    float HorizontalGap() const { return m_horizontalGap; }
    void setHorizontalGap(float value) { m_horizontalGap = value; }
    float VerticalGap() const { return m_verticalGap; }
    void setVerticalGap(float value) { m_verticalGap = value; }
    float LabelTopMargin() const { return m_labelTopMargin; }
    void setLabelTopMargin(float value) { m_labelTopMargin = value; }
    float LabelLeftMargin() const { return m_labelLeftMargin; }
    void setLabelLeftMargin(float value) { m_labelLeftMargin = value; }
    float LabelWidth() const { return m_labelWidth; }
    void setLabelWidth(float value) { m_labelWidth = value; }
    float LabelHeight() const { return m_labelHeight; }
    void setLabelHeight(float value) { m_labelHeight = value; }
    qint32 PaperType() const { return m_paperType; }
    void setPaperType(qint32 value) { m_paperType = value; }
    qint32 Units() const { return m_units; }
    void setUnits(qint32 value) { m_units = value; }

    // The paper in the unit that goes with it (millimetres for A4, inches for Letter).
    float SheetHeight() const { return m_paperType == A4 ? 297.0f : 11.0f; }
    float SheetWidth() const { return m_paperType == A4 ? 210.0f : 8.5f; }

    // The description in rich-label markup.
    QString Info() const;
    // The stock US Letter sheet's name (Avery 5162), in the stock A4 sheets' pattern.
    static QString letterSheetName();

    // The stored form of a number: "." as separator, no leading zero (".83"),
    // the exponent form ("1E-07") for very small or large values.
    static QString numberText(double value);
    // The longest leading number of a stored text (blanks ignored); 0 without one.
    static double readNumber(const QString& text);
    // Half to the even whole number, as the integer fields are read.
    static qint32 roundEven(double value);

private:
    QString m_name;
    QString m_equivalents;
    qint32 m_printerType = 0;
    qint32 m_paperType = 0;
    qint32 m_units = 0;
    qint32 m_rows = 0;
    qint32 m_columns = 0;
    float m_sheetTopMargin = 0;
    float m_sheetLeftMargin = 0;
    float m_sheetRightMargin = 0;
    float m_horizontalGap = 0;
    float m_verticalGap = 0;
    float m_labelTopMargin = 0;
    float m_labelLeftMargin = 0;
    float m_labelWidth = 0;
    float m_labelHeight = 0;
};
