#pragma once

#include <QString>
#include <memory>

// Stored text of the career log (the controls bound to it: wizard/GIsisRestrictedFields.h).
namespace GIsisFields {

// Trimmed, then the ISIS escape and the markup escape: the stored form without
// the line-break step.
QString cleanupChars(const QString& text);
// Cut at the first NUL, the ISIS escape and the markup escape undone.
QString decodeFieldContents(const QString& text);

} // namespace GIsisFields
