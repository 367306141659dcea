#pragma once

#include "services/GPrintSystem.h"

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
// A job that a printer could not begin: what was not printed ("el currículo",
// plural for "las etiquetas") and why (a clause).
void reportJobNotBegun(const QString& document, bool plural, const QString& reason);
// A job sent to a printer and not printed, told by what became of it (refused,
// waiting on a stopped printer, held, cancelled, no answer): the document, the
// printer, the queue's reason in the program's words where it is known, and the
// print service's own words on a technical line.
void reportJobNotPrinted(const QString& document, bool plural, const QString& printer, const GPrintSystem::Job& job);
// The reason of a job that a printer could not even begin.
QString jobNotBegunReason(const QString& printer);

} // namespace GPrinter
