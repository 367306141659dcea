/*
 * Prints a wrapped grey text through a CPrinterTarget; Create has to supply the device first.
 */
#include "printing/CWatermarkText.h"

#include "core/ErrorGuard.h"
#include "printing/IDrawDevice.h"

void CWatermarkText::Create(const QVariantList& parameters)
{
    guarded("CWatermarkText", "IWatermarkPrinter_Create", [&] {
        // A missing or unsuitable entry becomes a null pointer, and PrintWatermark then prints
        // nothing.
        m_printer = parameters.value(0).value<IDrawDevice*>();
        m_text = parameters.value(1).toString();
        m_target.setDevice(m_printer);
    });
}

void CWatermarkText::PrintWatermark()
{
    guarded("CWatermarkText", "IWatermarkPrinter_PrintWatermark", [&] {
        if (!m_printer)
            return;
        QFont font(QStringLiteral("Verdana"));
        font.setBold(true);
        font.setPointSizeF(26);
        m_printer->setFont(font);
        m_printer->setForeColor(QColor(170, 170, 170));
        m_printer->setCurrentY(m_printer->scaleHeight() / 2.5);
        // Wrap measures with the font set above, so the font has to come first.
        m_target.Output(m_target.Wrap(m_text, m_printer->scaleWidth()));
    });
}
