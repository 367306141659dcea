/*
 * Hands out a CWatermarkNUll for any device and text, ignoring both.
 */
#include "printing/GWatermark.h"

#include "printing/IWatermarkPrinter.h"

namespace GWatermark {

std::shared_ptr<IWatermarkPrinter> makePrinter(IDrawDevice*, const QString&)
{
    return std::make_shared<CWatermarkNUll>();
}

} // namespace GWatermark
