/*
 * Holds one label-sheet definition and carries it between memory, a database record and the
 * description shown to the user. Loading reads each field as text and passes the numeric ones
 * through readNumber; saving writes them with numberText, and both use "." whatever the user's
 * region. Only Info formats numbers regionally. The tag numbers in CreateFromDb and the order of
 * the array in Persist describe the same record, so they must change together.
 */
#include "printing/CLabel.h"

#include "core/ErrorGuard.h"
#include "core/GLocale.h"
#include "core/GString.h"
#include "platform/isis/IsisLib.h"
#include "printing/GPaperSize.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace {

const char* const kCLabelModule = "CLabel";
// The name the stock Letter sheet was first stored under.
const char* const kOlderLetterSheetName = "Avery 5162 Address";
constexpr int kFieldBuffer = 8192;

// Gives empty text when the call reports zero or less, so a numeric field without content reads as
// 0 further on.
QString fieldText(int space, int shelf, int tag)
{
    QString buffer;
    if (IsisRecField(space, shelf, tag, 1, buffer, kFieldBuffer) <= 0)
        return {};
    return GString::upToNul(buffer);
}

// A length as the user's region writes it ("1,33" in Spain).
QString regionalNumber(float value)
{
    // Seven digits hide single-precision noise, so 1.33 held as a float is not shown with a tail
    // of stray decimals. Group separators are left out, so thousands run together.
    QLocale locale = GLocale::userLocale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(double(value), 'g', 7);
}

} // namespace

// The lengths are stored without conversion, so they must already be in the unit of the paper in
// force: millimetres for A4, inches for any other setting.
void CLabel::Create(const QString& name, const QString& equivalents, qint32 printerType, qint32 rows, qint32 columns,
                    float sheetTopMargin, float sheetLeftMargin, float sheetRightMargin, float horizontalGap,
                    float verticalGap, float labelTopMargin, float labelLeftMargin, float labelWidth, float labelHeight)
{
    guarded(kCLabelModule, "Create", [&] {
        m_name = name;
        m_equivalents = equivalents;
        m_printerType = printerType;
        m_rows = rows;
        m_columns = columns;
        m_sheetTopMargin = sheetTopMargin;
        m_sheetLeftMargin = sheetLeftMargin;
        m_sheetRightMargin = sheetRightMargin;
        m_horizontalGap = horizontalGap;
        m_verticalGap = verticalGap;
        m_labelTopMargin = labelTopMargin;
        m_labelLeftMargin = labelLeftMargin;
        m_labelWidth = labelWidth;
        m_labelHeight = labelHeight;
        // A sheet is made on the paper in force, with the unit that goes with it.
        const bool metric = GPaperSize::Current() == GPaperSize::A4;
        m_paperType = metric ? A4 : Letter;
        m_units = metric ? Millimeters : Inches;
    });
}

bool CLabel::CreateFromDb(int hSpace, int hShelf, int lMfn)
{
    return guarded(kCLabelModule, "CreateFromDb", false, [&] {
        // The read has to come first, because the field calls below take their text from the
        // record it puts on the shelf. Returning here leaves every member as it was.
        if (IsisRecRead(hSpace, hShelf, lMfn) != 0)
            return false;
        const auto number = [&](int tag) { return readNumber(fieldText(hSpace, hShelf, tag)); };
        // Codes and counts are stored as text like the lengths, so they are read as doubles and
        // rounded: "2.5" gives 2 and "3.5" gives 4. No range check follows, so a sheet can load
        // with zero rows or columns.
        const auto whole = [&](int tag) { return roundEven(number(tag)); };
        m_printerType = whole(12);
        m_paperType = whole(24);
        m_rows = whole(13);
        m_columns = whole(14);
        m_sheetTopMargin = float(number(15));
        m_sheetLeftMargin = float(number(16));
        m_sheetRightMargin = float(number(17));
        m_horizontalGap = float(number(18));
        m_verticalGap = float(number(19));
        m_labelTopMargin = float(number(20));
        m_labelLeftMargin = float(number(21));
        m_labelWidth = float(number(22));
        m_labelHeight = float(number(23));
        m_units = whole(25);
        m_name = fieldText(hSpace, hShelf, 10);
        m_equivalents = fieldText(hSpace, hShelf, 11);
        // The Letter sheet's first name, kept as written in older catalogues: shown by
        // the name it has now, its record (and every dispatch's reference) as it was.
        if (m_name == QLatin1String(kOlderLetterSheetName) && m_equivalents.isEmpty()) {
            // The rename happens in memory only. A record whose equivalents field has text keeps
            // its stored name.
            m_name = letterSheetName();
            m_equivalents = QStringLiteral("Avery 5162");
        }
        return true;
    });
}

// Each call asks for a new record, even for a definition that was loaded from one. The number is
// returned but not kept in the object.
int CLabel::Persist(int hSpace, int hShelf) const
{
    return guarded(kCLabelModule, "Persist", 0, [&] {
        const int mfn = IsisRecNew(hSpace, hShelf);
        if (mfn <= 0)
            return 0;
        // Field by field, the text as it is: nothing a user typed can act as a
        // delimiter or a tag.
        const QString values[] = {m_name,
                                  m_equivalents,
                                  numberText(m_printerType),
                                  numberText(m_rows),
                                  numberText(m_columns),
                                  numberText(m_sheetTopMargin),
                                  numberText(m_sheetLeftMargin),
                                  numberText(m_sheetRightMargin),
                                  numberText(m_horizontalGap),
                                  numberText(m_verticalGap),
                                  numberText(m_labelTopMargin),
                                  numberText(m_labelLeftMargin),
                                  numberText(m_labelWidth),
                                  numberText(m_labelHeight),
                                  numberText(m_paperType),
                                  numberText(m_units)};
        // Tags are given by position: name 10, equivalents 11, printer type 12, and so on to paper
        // 24 and units 25. A value inserted in the middle would shift every later tag and make
        // stored records read wrongly; a new one belongs at the end.
        int tag = 10;
        for (const QString& value : values) {
            // A failed append returns before IsisRecWrite is reached.
            if (IsisRecFieldAppend(hSpace, hShelf, tag, value) != 0)
                return 0;
            ++tag;
        }
        return IsisRecWrite(hSpace, hShelf) == 0 ? mfn : 0;
    });
}

QString CLabel::letterSheetName() { return QStringLiteral("Carta 2 × 7, 4 × 1,33 pulgadas"); }

QString CLabel::Info() const
{
    return guarded(kCLabelModule, "Info", QString(), [&] {
        const QString crlf = QStringLiteral("\r\n");
        // Codes outside the known ones still get a text: any printer type but 1 takes the second
        // string, as does any paper but A4 and any unit but millimetres.
        const QString printer = GString::rcString(m_printerType == 1 ? 8251 : 8250);
        const QString paper = GString::rcString(m_paperType == A4 ? 8255 : 8254);
        // The size as sheets are named: width × height, then the unit as Spanish writes it ("70 × 37 mm").
        const QString unit = GString::rcString(m_units == Millimeters ? 8256 : 8257);
        // The name and equivalents are the person's own text: shown as typed, never as markup.
        return QStringLiteral("[b][u]") + GString::escapeLabelMarkup(m_name) + QStringLiteral("[/u][/b]") + crlf
            + QLatin1Char('(') + printer + QStringLiteral(") ") + paper + crlf + crlf
            + regionalNumber(m_labelWidth) + QStringLiteral(" × ") + regionalNumber(m_labelHeight) + QLatin1Char(' ')
            + unit + crlf + crlf + GString::escapeLabelMarkup(m_equivalents);
    });
}

// For example 0.83 becomes ".83", -0.5 becomes "-.5" and 12345678 becomes "1.234568E+07". Plain 0
// stays "0", since only a zero followed by a point is dropped.
QString CLabel::numberText(double value)
{
    // Seven significant digits: what a single-precision value holds.
    QString text = QString::number(value, 'g', 7);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        QString exponent = text.mid(e + 1);
        if (!exponent.startsWith(QLatin1Char('-')) && !exponent.startsWith(QLatin1Char('+')))
            exponent.prepend(QLatin1Char('+'));
        text = text.left(e) + QLatin1Char('E') + exponent;
    }
    if (text.startsWith(QStringLiteral("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QStringLiteral("-0.")))
        text.remove(1, 1);
    return text;
}

// Reading stops at the first character that cannot continue the number, so "12abc" gives 12 and
// "1,33" gives 1. Blanks go first, even inside, so "1 234" gives 1234. The second alternative of
// the pattern accepts the ".83" form that numberText writes.
double CLabel::readNumber(const QString& text)
{
    static const QRegularExpression lead(QStringLiteral("^([+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?)"));
    QString compact = text;
    compact.remove(QLatin1Char(' '));
    compact.remove(QLatin1Char('\t'));
    const auto match = lead.match(compact);
    if (!match.hasMatch())
        return 0;
    const double value = match.captured(1).toDouble();
    // An exponent too large for a double, as in "1e999", gives infinity, which is turned into 0.
    return std::isfinite(value) ? value : 0;
}

qint32 CLabel::roundEven(double value)
{
    // nearbyint follows the current rounding mode, which by default sends halves to the even
    // neighbour.
    const double rounded = std::nearbyint(value);
    // The range is tested before the cast because converting an out-of-range double to an integer
    // is undefined. The negated form also catches NaN, which fails both comparisons.
    if (!(rounded >= double(std::numeric_limits<qint32>::min()) && rounded <= double(std::numeric_limits<qint32>::max())))
        return 0;
    return qint32(rounded);
}
