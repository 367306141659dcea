/*
 * Turns a string-table entry into a list, and cuts a long list into shorter ones by their number
 * of characters.
 */
#include "core/GStringList.h"

#include "core/CString.h"
#include "core/CStringList.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"

namespace GStringList {

std::shared_ptr<CStringList> loadStringListFromRes(int id)
{
    return guarded("GStringList", "loadStringListFromRes", std::make_shared<CStringList>(),
                   [&] { return GString::CString(GString::rcString(id))->Parse(QStringLiteral("#")); });
}

std::vector<std::shared_ptr<CStringList>> splitBySize(const CStringList& list, int budget)
{
    std::vector<std::shared_ptr<CStringList>> chunks;
    try {
        if (budget <= 0)
            return chunks;
        std::shared_ptr<CStringList> chunk;
        for (const QString& item : list.NewEnum()) {
            // With a budget of 10 and three items of 4 characters, the first two share a list (8)
            // and the third would make 12, so it starts another. Reaching exactly 10 also starts
            // one.
            if (!chunk || (chunk->Count() > 0 && chunk->CharSize() + item.size() >= budget)) {
                chunk = std::make_shared<CStringList>();
                chunks.push_back(chunk);
            }
            chunk->AddTail(item);
        }
        return chunks;
    } catch (...) {
        // Lists already filled are dropped, so a caller never gets only part of the items.
        return {};
    }
}

} // namespace GStringList
