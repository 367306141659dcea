/*
 * Finds the font size at which a name and address fill their text box, then prints them at that
 * size. The fitter measures a size and records whether it was too high or too low; the stepper
 * reads that verdict to choose the next size. The wrapped texts stay in the fitter and printTexts
 * outputs them as they are, so each label needs reInitialize, then fit, then printTexts with the
 * size fit returned.
 */
#include "printing/CLabelFontFit.h"

#include "core/ErrorGuard.h"
#include "core/GHighOrder.h"
#include "printing/CPrinterTarget.h"

#include <algorithm>
#include <cmath>

namespace {
const QChar kCR(u'\r');
constexpr float kStartSize = 11.0f;
} // namespace

void CIsFontSizeOk::Create(CPrinterTarget* target, float height, float width, const QString& name,
                           const QString& address, qint32 maxMeasurements)
{
    // The pointer is kept and reInitialize leaves it alone, so the target must outlive the
    // fitter's use.
    m_target = target;
    reInitialize(height, width, name, address, maxMeasurements);
}

void CIsFontSizeOk::reInitialize(float height, float width, const QString& name, const QString& address,
                                 qint32 maxMeasurements)
{
    m_height = height;
    m_width = width;
    m_name = name;
    m_address = address;
    m_max = maxMeasurements;
    // The accepted band: a box 1000 high takes texts from 800 to 900. Height and width must be in
    // the units the target measures in.
    m_upper = 0.9f * height;
    m_lower = 0.8f * height;
    m_count = 0;
    m_tooHigh = false;
    m_tooLow = false;
    m_wrapped = false;
    m_wrapedName.clear();
    m_wrapedAddress.clear();
}

QString CIsFontSizeOk::wrapLines(const CPrinterTarget& target, const QString& text, double width)
{
    QStringList lines = text.split(kCR);
    for (QString& line : lines) {
        // Splitting "A\r\nB" at the carriage return leaves the line feed at the head of B; it is
        // dropped here and the lines are rejoined with a carriage return alone.
        if (line.startsWith(QLatin1Char('\n')))
            line.remove(0, 1);
        line = target.Wrap(line, width);
    }
    return lines.join(kCR);
}

// The name is wrapped in bold and the address in regular, each after its font is set, because the
// wrapping depends on the glyph widths. Only CurrentY is restored: the target keeps the new size,
// with bold off.
double CIsFontSizeOk::measure(float size)
{
    if (!m_target)
        return 0;
    const double y = m_target->CurrentY();
    m_target->setFontSize(size);
    m_target->setFontBold(true);
    m_wrapedName = wrapLines(*m_target, m_name, m_width);
    double total = m_wrapedName.isEmpty() ? 0 : m_target->TextHeight(m_wrapedName);
    m_target->setFontBold(false);
    m_wrapedAddress = wrapLines(*m_target, m_address, m_width);
    total += m_wrapedAddress.isEmpty() ? 0 : m_target->TextHeight(m_wrapedAddress);
    m_target->setCurrentY(y);
    m_wrapped = true;
    return total;
}

bool CIsFontSizeOk::fitsAt(float size)
{
    if (!m_target || (m_name + m_address).isEmpty())
        return true;
    const double total = measure(size);
    const auto widest = [&](const QString& text, bool bold) {
        m_target->setFontBold(bold);
        double most = 0;
        for (const QString& line : text.split(kCR))
            most = std::max(most, m_target->TextWidth(line));
        m_target->setFontBold(false);
        return most;
    };
    // A quarter line is kept free below the texts: in a box 1000 high, texts of 900 with lines of
    // 240 need 960 and fit.
    const double quarterLine = 0.25 * m_target->TextHeight(QStringLiteral("M"));
    // A hair over, as measuring in a scale rounds, is no overflow.
    const double slack = 1e-6 * std::max(m_width, m_height);
    return total + quarterLine <= m_height + slack && widest(m_wrapedName, true) <= m_width + slack
        && widest(m_wrapedAddress, false) <= m_width + slack;
}

bool CIsFontSizeOk::Exec(const QVariant& ParamList)
{
    return guarded("CIsFontSizeOk", "IBooleanFunctor_Exec", true, [&] {
        const float size = ParamList.toFloat();
        // True ends the search. Sizes of 1 or less are accepted so that it cannot go on shrinking,
        // and the count bounds a search that swings between too high and too low.
        if (m_count >= m_max || (m_name + m_address).isEmpty() || size <= 1.0f) {
            // Accepted unmeasured; the texts still need wrapping once.
            if (!m_wrapped) {
                if ((m_name + m_address).isEmpty()) {
                    m_wrapedName.clear();
                    m_wrapedAddress.clear();
                } else {
                    measure(size > 0 ? size : 1.0f);
                }
            }
            return true;
        }
        ++m_count;
        const double total = measure(size);
        if (total < m_lower) {
            m_tooLow = true;
            m_tooHigh = false;
            return false;
        }
        if (total > m_upper) {
            m_tooHigh = true;
            m_tooLow = false;
            return false;
        }
        m_tooHigh = false;
        m_tooLow = false;
        return true;
    });
}

// Anything but a too-high verdict enlarges: 11 goes to 10.5 when too high, otherwise to 11.5.
float CChangeFontSize::Exec(const QVariant& ParamList)
{
    const float size = ParamList.toFloat();
    return m_fitter && m_fitter->TooHigh() ? size - 0.5f : size + 0.5f;
}

namespace GLabelFont {

float fit(const std::shared_ptr<CIsFontSizeOk>& fitter, const std::shared_ptr<CChangeFontSize>& stepper)
{
    // Every label starts afresh at 11 points: a label fitted down to 1 point
    // must not drag the following ones down with it.
    const float fitted = GHighOrder::iterativeImprove(fitter, stepper, kStartSize);
    // Halves round to even, so 10.5 gives 10 but 11.5 gives 12, which may overflow. The last
    // fitsAt call is made at the size returned, so the stored wrapping matches it, even when 1
    // point still does not fit.
    float size = std::max(1.0f, float(std::nearbyint(fitted)));
    // The texts are wrapped again at the size they are printed in; a size whose lines
    // still pass the margins (rounded up, a word longer than the line, a search cut
    // short) steps down a point at a time.
    while (!fitter->fitsAt(size) && size > 1.0f)
        size = std::max(1.0f, size - 1.0f);
    return size;
}

void printTexts(CPrinterTarget& target, const CIsFontSizeOk& fitter, double left, double top, float size)
{
    // The size is set before the line height is taken, since that height depends on it.
    target.setFontSize(size);
    target.setCurrentX(left);
    target.setCurrentY(top + target.TextHeight(QStringLiteral("M")));
    target.setFontBold(true);
    target.Output(fitter.WrapedName() + kCR);
    // The left edge is set again so that the address starts there wherever the name's output
    // ended.
    target.setCurrentX(left);
    target.setFontBold(false);
    target.Output(fitter.WrapedAddress());
}

} // namespace GLabelFont
