#pragma once

// The start routine's steps.
namespace GMain {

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
