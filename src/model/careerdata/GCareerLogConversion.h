#pragma once

#include <QString>

// Carrying the record of an older career log into a master file of the
// current kind, through an ISO 2709 file. Names are master-file paths without
// ".mst".
namespace GCareerLogConversion {

// Whether the career log holds data besides the job-search flags and the
// runtime fields. One that cannot be read is taken to hold data, so that it is
// left alone.
bool holdsData(const QString& name);
// Record 1 of the older file becomes record 1 of the target (the same file
// will do). The ISO text passes through "out.iso" beside the target; the new
// master file is built beside the target and takes its place only once it
// holds the whole record. A failure is raised (source "convertToVelmIsis") and
// leaves both files as they were.
void convertInto(const QString& oldName, const QString& targetName);

} // namespace GCareerLogConversion
