#pragma once

#include <QString>

// Routines over finished RTF text.
namespace GRtf {

// Gives every "\highlightN" a "\cbN" right after it, for readers that only know "\cb".
QString fixNonStandardImplementation(const QString& text);

// The text with every character above 127 written as an RTF escape: "\'hh" for
// a Windows-1252 character, "\uc1\uN?...\uc0 " for a run of characters outside
// 1252 (N per UTF-16 unit, as RTF wants). Characters below 128 pass unchanged,
// so the result is plain ASCII and reads the same whatever encoding a file gets.
QString escapeToAscii(const QString& text);

} // namespace GRtf
