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
// A job a printer did not take: what was not printed ("el currículo"), why (a
// clause) and the print service's own words, if any, on a line of their own.
void reportJobRefused(const QString& document, const QString& reason, const QString& detail);
// The reason of a job that a printer could not even begin.
QString jobNotBegunReason(const QString& printer);

} // namespace GPrinter
