#pragma once

#include <QStringList>
#include <memory>

class CPersonalInfoComposite;

// The developer tools' start-up switches:
//   --multi-user                          the multi-user panel in a window of its own;
//   --punta-pala <ini file> [<user>]      the batch generator run from the ini file
//                                         without a window, on a sample user's career log.
// Both first write the sample users' career logs that are not there yet.
namespace GDevTools {

bool wanted(const QStringList& arguments);
// Runs the tool the arguments name; the program's exit code (0 when it worked).
int run(const QStringList& arguments);

// The sample users' career logs written where missing, then every career log of
// the multiple-career-log folder loaded into a new composite.
std::shared_ptr<CPersonalInfoComposite> loadDemoCareerLogs();

} // namespace GDevTools
