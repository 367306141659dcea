#pragma once

#include <memory>
#include <vector>

class CStringList;

// String-table lists and the chunking of long lists.
namespace GStringList {

// The "#"-separated string-table entry as a list; a missing entry gives an
// empty list (after rcString has reported it).
std::shared_ptr<CStringList> loadStringListFromRes(int id);

// New lists that together hold the list's items in order, each holding
// consecutive items whose characters together stay below the budget. An item
// that alone reaches the budget gets a list of its own. A budget of 0 or an
// empty list gives none; a failure gives none, without a report.
std::vector<std::shared_ptr<CStringList>> splitBySize(const CStringList& list, int budget);

} // namespace GStringList
