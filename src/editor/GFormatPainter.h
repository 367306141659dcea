#pragma once

#include <memory>

class CTxTextFormat;
class TxTextControl;

// The format painter of each editor control, made on first request and kept
// with the control: a release of the left button in the text applies a waiting
// format, Escape drops it.
namespace GFormatPainter {

std::shared_ptr<CTxTextFormat> of(TxTextControl* control);
// Shows the painting pointer over the control's text (its editor tab's mouse icon).
void showPainting(TxTextControl* control);
// The default pointer again.
void showDefault(TxTextControl* control);

} // namespace GFormatPainter
