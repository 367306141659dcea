#pragma once

#include "platform/isis/IsisRecord.h"

namespace CareerLogData {

// A filled-in career log with its runtime groups, about 60 fields and 8 KB;
// n goes into the name, so that records differ.
IsisRecord careerLog(int n);

} // namespace CareerLogData
