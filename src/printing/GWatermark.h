#pragma once

#include <QString>
#include <memory>

class IDrawDevice;
class IWatermarkPrinter;

// Which watermark a print job gets: printed pages carry none.
namespace GWatermark {

std::shared_ptr<IWatermarkPrinter> makePrinter(IDrawDevice* printer, const QString& text);

} // namespace GWatermark
