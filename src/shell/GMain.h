#pragma once

// The start routine's steps.
namespace GMain {

// The program's start: error reports, folders, settings, the program folder as
// the current folder, single instance, splash window, the one-time conversion
// of an older career log, then the edition's model root shown by its main
// presenter. Each step is guarded on its own: a failing step is reported and
// the next one runs. Returns once the main window is shown (or could not be).
void Main();

// Carries the record of an older career log ("CareerLog.mst" in the data
// folder) into the current career log, through "out.iso" beside them. Only a
// current career log that is missing or holds no data is replaced, and only by
// a complete new file: the new master file is built beside it and renamed into
// place. The older file is never touched. Sets ConvertedToVelmIsis itself once
// nothing is left to do (converted, nothing to convert, or a current career log
// with data left alone); after a failure, which is reported, the setting stays
// unset so the next start tries again. Gives whether it is settled.
bool convertToVelmIsis();

} // namespace GMain
