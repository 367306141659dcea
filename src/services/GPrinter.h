#pragma once

#include <QString>

// Is there a usable printer, and the printer error message.
namespace GPrinter {

// True when the name of the desktop's current (default) printer can be read.
bool printerAvailable();
// Strings 7003 (title) and 7002, two line breaks and the description, with the
// error icon.
void reportPrinterError(const QString& description);
// A print job's file that could not be written: the file, its folder and why.
void reportFileError(const QString& path);

} // namespace GPrinter
