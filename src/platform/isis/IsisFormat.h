#pragma once

#include <QString>

// The print-format routines of the ISIS library (the language is described in
// docs/print-formats.md). A space holds one current format: the classic pair
// and the extended "Cisis" pair accept the same language and share it.

// Compiles a format and makes it the space's current one: 0, or
// IsisCode::FormatSyntax (the space then has no usable format); BadSpace.
int IsisSpaPft(int space, const QString& format);
int IsisSpaPftCisis(int space, const QString& format);

// Runs the current format over the shelf's record into the buffer (at most
// size characters, IsisEngine::copyToBuffer): the characters placed; or
// IsisCode::NoFormat / Syntax / StepLimit / OutputLimit, BadSpace,
// BadShelf, BadArgument.
int IsisRecFormat(int space, int shelf, QString& buffer, int size);
int IsisRecFormatCisis(int space, int shelf, QString& buffer, int size);

// Why the space's current format did not compile, naming the position (empty
// when it compiled or there is none).
QString IsisSpaFormatError(int space);
