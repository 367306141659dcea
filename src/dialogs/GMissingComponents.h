#pragma once

// Tells the user when an outside component the program relies on is missing.
namespace GMissingComponents {

// Runs checkIE55.
void checkForMissingComponents();
// The pages are shown by the program's own HTML view, so no web browser version
// can be wrong here: nothing to check.
void checkIE55();
// Unless the user asked not to be told again, shows the missing-component dialog
// for the PDF reader when the desktop has no program for PDF files.
void checkAcrobat();

} // namespace GMissingComponents
