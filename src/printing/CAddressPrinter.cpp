#include "printing/CAddressPrinter.h"

#include "core/ErrorGuard.h"
#include "printing/CLabel.h"
#include "printing/CLabelFontFit.h"
#include "printing/IAddressList.h"
#include "printing/IDrawDevice.h"

#include <algorithm>

namespace {
const char* const kCAddressPrinterModule = "CAddressPrinter";
// How far inside the printable area a text box must begin to lose nothing.
constexpr double kSafety = 120;
constexpr double kLossLimit = 0.2;
} // namespace

CAddressPrinter::CAddressPrinter() = default;
CAddressPrinter::~CAddressPrinter() = default;

double CAddressPrinter::convertX(double value) const
{
    return m_device->scaleX(value, m_label->Units(), IDrawDevice::Twips);
}

double CAddressPrinter::convertY(double value) const
{
    return m_device->scaleY(value, m_label->Units(), IDrawDevice::Twips);
}

void CAddressPrinter::Create(IDrawDevice* rTarget, const std::shared_ptr<CLabel>& rLabel,
                             const std::shared_ptr<IAddressList>& rAddressList, const QString& sLabelFontName)
{
    guarded(kCAddressPrinterModule, "Create", [&] {
        m_label = rLabel;
        m_addresses = rAddressList;
        m_device = rTarget;
        m_target.setDevice(rTarget);
        m_target.setFontName(sLabelFontName);
        m_target.setScaleMode(IDrawDevice::Twips);
        if (!m_device || !m_label)
            return;
        m_device->setScaleMode(IDrawDevice::Twips);
        m_unprintableLeft = float(m_device->physicalOffsetX() * m_device->twipsPerPixelX());
        m_unprintableTop = float(m_device->physicalOffsetY() * m_device->twipsPerPixelY());
        m_unprintableBottom = float(convertY(m_label->SheetHeight()) - (m_unprintableTop + m_device->scaleHeight()));
        m_unprintableRight = float(convertX(m_label->SheetWidth()) - (m_unprintableLeft + m_device->scaleWidth()));
        m_fontSize = 11;
        m_fitter = std::make_shared<CIsFontSizeOk>();
        m_fitter->Create(&m_target, 100, 100, QStringLiteral("Nombre"), QStringLiteral("Apellido"), 60);
        m_stepper = std::make_shared<CChangeFontSize>();
        m_stepper->Create(m_fitter);
        nextPosition();
    });
}

bool CAddressPrinter::More()
{
    return guarded(kCAddressPrinterModule, "ILabelPrinter_More", false,
                   [&] { return !m_noPosition && m_addresses && m_addresses->More(); });
}

void CAddressPrinter::NextOne()
{
    guarded(kCAddressPrinterModule, "ILabelPrinter_NextOne", [&] {
        if (m_addresses)
            m_addresses->NextOne();
        nextPosition();
    });
}

void CAddressPrinter::nextCell()
{
    const qint32 rows = m_label->Rows();
    const qint32 columns = m_label->Columns();
    // The break waits for the next label, so a run that ends here gets no blank page.
    if (m_column == columns && m_row == rows)
        m_pageBreakPending = true;
    if (m_row < rows) {
        ++m_row;
        if (m_column == 0)
            m_column = 1;
    } else {
        m_row = 1;
        m_column = m_column < columns ? m_column + 1 : 1;
    }
}

bool CAddressPrinter::acceptable(double horizontalLoss, double verticalLoss) const
{
    const double width = convertX(double(m_label->LabelWidth()) - 2.0 * m_label->LabelLeftMargin());
    const double height = convertY(double(m_label->LabelHeight()) - 2.0 * m_label->LabelTopMargin());
    // No text area at all takes no label, wherever the cell lies.
    if (width <= 0 || height <= 0)
        return false;
    return !(horizontalLoss >= kLossLimit * width || verticalLoss >= kLossLimit * height);
}

void CAddressPrinter::nextPosition()
{
    if (!m_label || !m_device)
        return;
    const CLabel& l = *m_label;
    const qint32 rows = std::max<qint32>(1, l.Rows());
    const qint32 columns = std::max<qint32>(1, l.Columns());
    const double leftLoss = m_unprintableLeft - convertX(double(l.SheetLeftMargin()) + l.LabelLeftMargin()) + kSafety;
    const double rightLoss = m_unprintableRight - convertX(double(l.SheetRightMargin()) + l.LabelLeftMargin()) + kSafety;
    const double topLoss = m_unprintableTop - convertY(double(l.SheetTopMargin()) + l.LabelTopMargin()) + kSafety;
    const double bottomLoss =
        m_unprintableBottom - convertY(double(l.SheetTopMargin()) + l.LabelTopMargin()) + kSafety;
    const double margin = convertX(l.LabelLeftMargin());
    // Every cell at most once: a sheet none of whose cells can take a label ends the printing.
    for (qint32 tries = 0; tries < rows * columns; ++tries) {
        nextCell();
        const int r = m_row - 1;
        const int c = m_column - 1;
        m_top = float(convertY(double(l.SheetTopMargin()) + l.LabelTopMargin() + double(r) * l.LabelHeight()
                               + double(r) * l.VerticalGap()));
        m_left = float(convertX(double(l.SheetLeftMargin()) + double(c) * l.LabelWidth()
                                + double(c) * l.HorizontalGap() + l.LabelLeftMargin()));
        m_innerHeight = float(convertY(double(l.LabelHeight()) - 2.0 * l.LabelTopMargin()));
        m_innerWidth = float(convertX(double(l.LabelWidth()) - 2.0 * l.LabelLeftMargin()));
        // Row 1 before the last row, column 1 before the last column.
        const bool top = m_row == 1;
        const bool bottom = !top && m_row == rows;
        const bool left = m_column == 1;
        const bool right = !left && m_column == columns;
        const double horizontalLoss = left ? leftLoss : right ? rightLoss : 0;
        const double verticalLoss = top ? topLoss : bottom ? bottomLoss : 0;
        if (!acceptable(horizontalLoss, verticalLoss))
            continue;
        if (top && topLoss > 0) {
            m_top += float(topLoss);
            m_innerHeight -= float(topLoss);
            if (margin > 120) {
                m_left -= float(margin / 2);
                m_innerWidth += float(margin);
            }
        }
        if (left && leftLoss > 0) {
            m_left += float(leftLoss);
            m_innerWidth -= float(leftLoss);
            if (margin > 240)
                m_innerWidth += float(margin - 240);
        }
        if (right && rightLoss > 0) {
            m_innerWidth -= float(rightLoss);
            if (margin > 240) {
                m_left -= float(margin - 240);
                m_innerWidth += float(margin - 240);
            }
        }
        if (bottom && bottomLoss > 0) {
            m_innerHeight -= float(bottomLoss);
            if (margin > 120) {
                m_left -= float(margin / 2);
                m_innerWidth += float(margin);
            }
        }
        return;
    }
    m_noPosition = true;
}

void CAddressPrinter::printIt()
{
    guarded(kCAddressPrinterModule, "ILabelPrinter_printIt", [&] {
        if (!m_addresses || !m_fitter || m_noPosition)
            return;
        if (m_pageBreakPending) {
            m_target.NewPage();
            m_pageBreakPending = false;
        }
        m_fitter->reInitialize(m_innerHeight, m_innerWidth, m_addresses->CompanyName(), m_addresses->CompanyAddress(),
                               60);
        m_fontSize = GLabelFont::fit(m_fitter, m_stepper);
        GLabelFont::printTexts(m_target, *m_fitter, m_left, m_top, m_fontSize);
    });
}
