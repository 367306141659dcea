/*
 * Turns layout calls into device calls, shifting positions by margins that are worked out again
 * whenever the device or the scale mode changes. Setting a position subtracts the margin and
 * reading one adds it, while lengths pass through unshifted. Output is the path for text: Center
 * and RightJust only work out a start and hand over to it, and the CRs that Wrap puts in become
 * its line breaks. A device has to be set first, since reading a position, measuring and Output
 * raise error 91 without one. LS_Position and LineX share a single saved position.
 */
#include "printing/CPrinterTarget.h"

#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "printing/IDrawDevice.h"
#include "services/GPlainBox.h"

#include <cmath>

namespace {

const char* const kCPrinterTargetModule = "CPrinterTarget";
const QChar kPrinterTargetCR(u'\r');

// Object variable not set: the design's error for a missing device.
[[noreturn]] void noDevice(const char* procedure)
{
    raiseError(91, QString::fromLatin1(kCPrinterTargetModule) + QLatin1Char('.') + QString::fromLatin1(procedure),
               QStringLiteral("Object variable or With block variable not set"));
}

// Blanks only; a CR is text here.
QString trimBlanks(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == QLatin1Char(' '))
        ++start;
    // The test against start ends the loop on a text of blanks only, which gives an empty result.
    while (end > start && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

} // namespace

void CPrinterTarget::setDevice(IDrawDevice* device)
{
    m_device = device;
    LS_CalcMargins();
}

void CPrinterTarget::setScaleMode(int mode)
{
    m_scaleMode = mode;
    LS_CalcMargins();
}

// Works out the margins in the target's unit and leaves the device in that unit. For example, a
// printable width of 11520 twips that measures 8 in the target's unit gives a ratio of 1440; an
// offset of 150 pixels at 2.4 twips each is 360 twips, so the margin is 0.25.
void CPrinterTarget::LS_CalcMargins()
{
    // Cleared first, so that no device, a picture or a failed calculation leaves no margin from an
    // earlier device.
    m_offsetX = 0;
    m_offsetY = 0;
    guarded(kCPrinterTargetModule, "LS_CalcMargins", [&] {
        if (!m_device)
            return;
        if (!m_device->isPrinter()) {
            m_device->setScaleMode(m_scaleMode);
            return;
        }
        // The twips width is read before the target's mode is set; the reverse order would leave
        // the device measuring in twips.
        m_device->setScaleMode(IDrawDevice::Twips);
        const double twipsWide = m_device->scaleWidth();
        m_device->setScaleMode(m_scaleMode);
        const double unitsWide = m_device->scaleWidth();
        // Twips per unit of the target, taken from the widths for both axes.
        const double ratio = twipsWide / unitsWide;
        // A floating-point division by a zero width gives infinity or NaN instead of stopping, so
        // the result is tested here.
        if (!std::isfinite(ratio) || ratio <= 0)
            raiseError(11, QStringLiteral("CPrinterTarget.LS_CalcMargins"), QStringLiteral("Division by zero"));
        m_offsetX = m_device->physicalOffsetX() * m_device->twipsPerPixelX() / ratio;
        m_offsetY = m_device->physicalOffsetY() * m_device->twipsPerPixelY() / ratio;
    });
}

double CPrinterTarget::CurrentX() const
{
    return guarded(kCPrinterTargetModule, "CurrentX", 0.0, [&] {
        if (!m_device)
            noDevice("CurrentX");
        return m_device->currentX() + m_offsetX;
    });
}

void CPrinterTarget::setCurrentX(double value)
{
    guarded(kCPrinterTargetModule, "CurrentX", [&] {
        if (!m_device)
            noDevice("CurrentX");
        // The reverse of the getter: with a margin of 0.25, a position of 1.25 reaches the device
        // as 1.0 and reads back as 1.25.
        m_device->setCurrentX(value - m_offsetX);
    });
}

double CPrinterTarget::CurrentY() const
{
    return guarded(kCPrinterTargetModule, "CurrentY", 0.0, [&] {
        if (!m_device)
            noDevice("CurrentY");
        return m_device->currentY() + m_offsetY;
    });
}

void CPrinterTarget::setCurrentY(double value)
{
    guarded(kCPrinterTargetModule, "CurrentY", [&] {
        if (!m_device)
            noDevice("CurrentY");
        m_device->setCurrentY(value - m_offsetY);
    });
}

// Without a device this gives a default font and raises nothing; the font setters below still fail
// then, because they end in setFont.
QFont CPrinterTarget::Font() const { return m_device ? m_device->font() : QFont(); }

void CPrinterTarget::setFont(const QFont& font)
{
    guarded(kCPrinterTargetModule, "Font", [&] {
        if (!m_device)
            noDevice("Font");
        m_device->setFont(font);
    });
}

// Like the size and bold setters, changes one property of a copy of the device's font and writes
// the whole font back, so the other properties stay.
void CPrinterTarget::setFontName(const QString& name)
{
    QFont f = Font();
    f.setFamily(name);
    setFont(f);
}

void CPrinterTarget::setFontSize(double points)
{
    QFont f = Font();
    // A size of zero or less keeps the current size.
    if (points > 0)
        f.setPointSizeF(points);
    setFont(f);
}

void CPrinterTarget::setFontBold(bool bold)
{
    QFont f = Font();
    f.setBold(bold);
    setFont(f);
}

double CPrinterTarget::TextWidth(const QString& text) const
{
    return guarded(kCPrinterTargetModule, "TextWidth", 0.0, [&] {
        if (!m_device)
            noDevice("TextWidth");
        return m_device->textWidth(text);
    });
}

double CPrinterTarget::TextHeight(const QString& text) const
{
    return guarded(kCPrinterTargetModule, "TextHeight", 0.0, [&] {
        if (!m_device)
            noDevice("TextHeight");
        return m_device->textHeight(text);
    });
}

double CPrinterTarget::Height() const
{
    return guarded(kCPrinterTargetModule, "Height", 0.0, [&] {
        if (!m_device)
            noDevice("Height");
        return m_device->scaleHeight();
    });
}

void CPrinterTarget::setForeColor(const QColor& color)
{
    if (m_device && !m_device->isPrinter())
        m_device->setForeColor(color);
}

void CPrinterTarget::setBackColor(const QColor& color)
{
    if (m_device && !m_device->isPrinter())
        m_device->setBackColor(color);
}

void CPrinterTarget::Cls()
{
    guarded(kCPrinterTargetModule, "Cls", [&] {
        if (m_device && !m_device->isPrinter())
            m_device->cls();
    });
}

// The position is the same before and after, but the saved one is overwritten: a position that a
// caller saved earlier with "S" is lost.
void CPrinterTarget::LineX(double x, double w)
{
    guarded(kCPrinterTargetModule, "LineX", [&] {
        if (!m_device)
            noDevice("LineX");
        m_device->print(QString(), false);
        LS_Position(QStringLiteral("S"));
        // The x goes to the device as the target has it; the top is the device's own.
        const double top = m_device->currentY();
        // A filled box, not a stroke: x 1 and w 6 fill from 1 to 7.
        m_device->line(x, top, x + w, top + 0.25, m_device->foreColor(), true, true);
        LS_Position(QStringLiteral("R"));
    });
}

void CPrinterTarget::NewPage()
{
    guarded(kCPrinterTargetModule, "NewPage", [&] {
        if (!m_device)
            noDevice("NewPage");
        if (m_device->isPrinter()) {
            m_device->newPage();
            return;
        }
        // A picture has no pages, so the break is shown as a rule from the current x to the right
        // edge, half a line down, and writing goes on below it.
        const double y = m_device->currentY() + m_device->textHeight(QString()) / 2;
        m_device->line(m_device->currentX(), y, m_device->scaleWidth(), y, m_device->foreColor(), false, false);
        newLine();
    });
}

void CPrinterTarget::EndDoc()
{
    guarded(kCPrinterTargetModule, "EndDoc", [&] {
        if (m_device && m_device->isPrinter())
            m_device->endDoc();
    });
}

// Prints blanks over the rest of the line on a picture and goes back to the starting x. The y
// needs no restoring because the print makes no line break.
void CPrinterTarget::ClearLine()
{
    guarded(kCPrinterTargetModule, "ClearLine", [&] {
        if (!m_device || m_device->isPrinter())
            return;
        const double x = m_device->currentX();
        const double blank = m_device->textWidth(QStringLiteral(" "));
        // Half as many blanks again as fill the width: 6000 wide with blanks of 60 gives 150. A
        // blank of no width is skipped, as it would divide by zero.
        if (blank > 0)
            m_device->print(QString(int(std::lround(1.5 * (m_device->scaleWidth() / blank))), QLatin1Char(' ')),
                            false);
        m_device->setCurrentX(x);
    });
}

// Prints at v and h, or at the current position where one is missing. Afterwards y is where it was
// before the call plus one line for each break, whatever v was, while x stays after the last piece
// printed. With y at 2, v 5 and a line height of 0.2, "a" CR "b" has its first top at 4.85 and
// ends with y at 2.2.
void CPrinterTarget::Output(const QString& text, std::optional<double> v, std::optional<double> h)
{
    guarded(kCPrinterTargetModule, "Output", [&] {
        if (!m_device)
            noDevice("Output");
        // Has to be read before v is applied, since the final y is counted from here.
        double y0 = CurrentY();
        // On the printer an empty text opens the page.
        m_device->print(QString(), false);
        if (v)
            setCurrentY(*v);
        if (h)
            setCurrentX(*h);
        const double lineHeight = TextHeight(QStringLiteral("M"));
        // The position given is the base line: the text's top lies three quarters of a line higher.
        setCurrentY(CurrentY() - 0.75 * lineHeight);
        QString rest = text;
        for (qsizetype cr = rest.indexOf(kPrinterTargetCR); cr >= 0; cr = rest.indexOf(kPrinterTargetCR)) {
            const double x = CurrentX();
            m_device->print(rest.left(cr), true);
            // The device's line break moves to its own line start, so the left edge of this text
            // is set again.
            setCurrentX(x);
            rest = rest.mid(cr + 1);
            // A CR LF pair is one break.
            if (rest.startsWith(QLatin1Char('\n')))
                rest.remove(0, 1);
            y0 += lineHeight;
        }
        m_device->print(rest, false);
        setCurrentY(y0);
    });
}

void CPrinterTarget::Center(const QString& text, double hPos, double width)
{
    guarded(kCPrinterTargetModule, "Center", [&] {
        // With hPos 1, width 6 and a text 2 wide, the text starts at 3. A text wider than width
        // starts left of hPos by half the excess.
        setCurrentX(hPos + (width - TextWidth(text)) / 2);
        Output(text);
    });
}

// Here h is the right edge, by default the current x: at 7, a text 1.5 wide starts at 5.5.
void CPrinterTarget::RightJust(const QString& text, std::optional<double> v, std::optional<double> h)
{
    guarded(kCPrinterTargetModule, "RightJust", [&] {
        const double y = v ? *v : CurrentY();
        const double x = h ? *h : CurrentX();
        Output(text, y, x - TextWidth(text));
    });
}

// While scanning, line equals the first pos characters of rest, and blank is the index in rest of
// the last blank seen, or -1. With one unit per character and w 5, "one two six" overflows at the
// "w", breaks at blank 3 and goes on with "two six", giving "one" CR "two" CR "six".
QString CPrinterTarget::Wrap(const QString& text, double w) const
{
    QString result;
    QString line;
    guarded(kCPrinterTargetModule, "Wrap", [&] {
        QString rest = text;
        qsizetype pos = 0;
        qsizetype blank = -1;
        while (pos < rest.size()) {
            const QChar c = rest.at(pos);
            // Noted before the width test, so a blank that itself overflows can be the break.
            if (c == QLatin1Char(' '))
                blank = pos;
            // The first character is taken without measuring; otherwise a w narrower than one
            // character would loop without end.
            if (!line.isEmpty() && TextWidth(line + c) > w) {
                if (blank >= 0) {
                    result += trimBlanks(rest.left(blank + 1)) + kPrinterTargetCR;
                    rest = trimBlanks(rest.mid(blank + 1));
                } else {
                    result += trimBlanks(line) + kPrinterTargetCR;
                    rest = trimBlanks(rest.mid(pos));
                }
                // The indexes belonged to the old rest, so the scan starts afresh on the shortened
                // one.
                line.clear();
                pos = 0;
                blank = -1;
                continue;
            }
            line += c;
            ++pos;
        }
    });
    return result + line;
}

void CPrinterTarget::newLine()
{
    guarded(kCPrinterTargetModule, "newLine", [&] {
        if (!m_device)
            noDevice("newLine");
        // Both values are the device's own, so no margin is added. After a page change the line
        // break is still printed, so writing starts one line down the new page.
        if (m_device->isPrinter()
            && m_device->currentY() + m_device->textHeight(QString()) > m_device->scaleHeight())
            m_device->newPage();
        m_device->print(QString(), true);
    });
}

// Works on the device's own coordinates, without margins. A second "S" replaces the first, "R" can
// be repeated, and "R" before any "S" goes to 0, 0.
void CPrinterTarget::LS_Position(const QString& action)
{
    guarded(kCPrinterTargetModule, "LS_Position", [&] {
        if (!m_device)
            noDevice("LS_Position");
        if (action == QLatin1String("S")) {
            m_savedX = m_device->currentX();
            m_savedY = m_device->currentY();
        } else if (action == QLatin1String("R")) {
            m_device->setCurrentX(m_savedX);
            m_device->setCurrentY(m_savedY);
        } else {
            GPlainBox::show(QStringLiteral("CPrinterTarget.LS_Position"), GPlainBox::Icon::None, QString(),
                            GString::rcString(8749));
        }
    });
}

QString CPrinterTarget::LS_FixDashField(const QString& text, double width) const
{
    return guarded(kCPrinterTargetModule, "LS_FixDashField", text, [&] {
        // An empty text or one with any other character comes back unchanged.
        if (text.isEmpty() || text.at(0) != QLatin1Char('-') || text.count(QLatin1Char('-')) != text.size())
            return text;
        QString dashes = text;
        // A dash of no width would never reach the width.
        if (TextWidth(QStringLiteral("-")) <= 0)
            return dashes;
        // The result can pass width by less than one dash: with dashes 0.1 wide and a width of
        // 0.55, "---" grows to six.
        while (TextWidth(dashes) < width)
            dashes += QLatin1Char('-');
        return dashes;
    });
}
