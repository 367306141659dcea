/*
 * Draws a single label as a scaled picture on screen. Create and setLabel both lead through the
 * same two steps: setUp sizes the picture to the label and fixes the text area, then resetFitter
 * hands that area and the recipient's texts to the font fitter. printIt relies on both, clearing
 * the picture, drawing the frame and asking the fitter for the size before the texts go in.
 * Positions after setUp are in the label's own units, so frame, fitter and texts share one scale.
 */
#include "printing/CLabelPreviewPrinter.h"

#include "core/ErrorGuard.h"
#include "printing/CLabel.h"
#include "printing/CLabelFontFit.h"
#include "printing/CPictureDevice.h"
#include "printing/IAddressList.h"

#include <algorithm>
#include <cmath>

namespace {
const char* const kCLabelPreviewPrinterModule = "CLabelPreviewPrinter";
constexpr qint32 kMeasurements = 40;
} // namespace

CLabelPreviewPrinter::CLabelPreviewPrinter() = default;
CLabelPreviewPrinter::~CLabelPreviewPrinter() = default;

void CLabelPreviewPrinter::Create(CPictureDevice* rTarget, const std::shared_ptr<CLabel>& rLabel,
                                  const std::shared_ptr<IAddressList>& rAddressList, const QString& sLabelFontName)
{
    guarded(kCLabelPreviewPrinterModule, "Create", [&] {
        m_picture = rTarget;
        // A null picture is accepted: setUp and printIt then return at once and nothing is drawn.
        if (m_picture) {
            IDrawDevice* drawing = m_picture;
            QFont font = drawing->font();
            font.setFamily(sLabelFontName);
            drawing->setFont(font);
        }
        m_target.setDevice(m_picture);
        m_label = rLabel;
        m_addresses = rAddressList;
        setUp();
        m_fitter = std::make_shared<CIsFontSizeOk>();
        // Starts with an empty box and no texts; resetFitter fills in the real ones on the next
        // line if there is a label. The stepper made below shares this same fitter.
        m_fitter->Create(&m_target, 0, 0, QString(), QString(), kMeasurements);
        resetFitter();
        m_stepper = std::make_shared<CChangeFontSize>();
        m_stepper->Create(m_fitter);
    });
}

void CLabelPreviewPrinter::setLabel(const std::shared_ptr<CLabel>& label)
{
    guarded(kCLabelPreviewPrinterModule, "ILabelPrinter_Label", [&] {
        m_label = label;
        setUp();
        resetFitter();
    });
}

void CLabelPreviewPrinter::resetFitter()
{
    if (!m_fitter || !m_label)
        return;
    // The recipient is read here and not in printIt, so a drawing shows whoever was current at the
    // last Create or setLabel. Without an address list both texts are empty.
    const QString name = m_addresses ? m_addresses->CompanyName() : QString();
    const QString address = m_addresses ? m_addresses->CompanyAddress() : QString();
    m_fitter->reInitialize(m_label->LabelHeight() - 2 * m_label->LabelTopMargin(),
                           m_label->LabelWidth() - 2 * m_label->LabelLeftMargin(), name, address, kMeasurements);
}

void CLabelPreviewPrinter::setUp()
{
    if (!m_picture || !m_label)
        return;
    const CLabel& l = *m_label;
    m_picture->setScaleMode(IDrawDevice::Twips);
    // The label's real size inside the picture's border.
    const double widthTwips = m_picture->scaleX(l.LabelWidth(), l.Units(), IDrawDevice::Twips);
    const double heightTwips = m_picture->scaleY(l.LabelHeight(), l.Units(), IDrawDevice::Twips);
    const int borderX = m_picture->width() - m_picture->contentsRect().width();
    const int borderY = m_picture->height() - m_picture->contentsRect().height();
    // The border is added on top of the label's pixels, else it would eat into the drawing area. A
    // label 4 inches wide is 5760 twips, which at 15 twips per pixel gives 384 pixels plus the
    // border. At least one pixel remains for a label of size zero.
    m_picture->setFixedSize(std::max(1, int(std::lround(widthTwips / m_picture->twipsPerPixelX()))) + borderX,
                            std::max(1, int(std::lround(heightTwips / m_picture->twipsPerPixelY()))) + borderY);
    m_picture->setUserScale(0, 0, l.LabelWidth(), l.LabelHeight());
    m_target.setScaleMode(IDrawDevice::User);
    m_left = l.LabelLeftMargin();
    m_top = l.LabelTopMargin();
    m_right = l.LabelWidth() - l.LabelLeftMargin();
    m_bottom = l.LabelHeight() - l.LabelTopMargin();
}

void CLabelPreviewPrinter::printIt()
{
    guarded(kCLabelPreviewPrinterModule, "ILabelPrinter_printIt", [&] {
        if (!m_picture || !m_label || !m_fitter)
            return;
        m_target.Cls();
        m_picture->setDrawStyle(IDrawDevice::Dot);
        m_picture->line(m_left, m_top, m_right, m_bottom, QColor(170, 170, 170), true, false);
        m_picture->setDrawStyle(IDrawDevice::Solid);
        // The fit has to come before printTexts, which prints the wrapped lines the fitter holds
        // and needs the size they were wrapped for.
        m_fontSize = GLabelFont::fit(m_fitter, m_stepper);
        GLabelFont::printTexts(m_target, *m_fitter, m_label->LabelLeftMargin(), m_label->LabelTopMargin(), m_fontSize);
    });
}
