/*
 * Keeps the process-wide tables of applications and spaces and resolves handles to the objects
 * behind them. Both kinds draw their numbers from one counter, so an application and a space never
 * share a handle. The tables own the objects; the lookups give out bare pointers that hold only
 * until the handle is released. Work on shelves and master files goes through space() first, so a
 * bad handle is caught there.
 */
#include "platform/isis/IsisEngine.h"

#include "platform/isis/IsisApplication.h"
#include "platform/isis/IsisCodes.h"
#include "platform/isis/IsisMasterFile.h"
#include "platform/isis/IsisRecord.h"
#include "platform/isis/IsisSpace.h"

#include <map>
#include <memory>

namespace {

struct Tables {
    std::map<int, std::unique_ptr<IsisApplication>> apps;
    std::map<int, std::unique_ptr<IsisSpace>> spaces;
    int lastHandle = 0;
};

Tables& tables()
{
    static Tables t;
    return t;
}

} // namespace

namespace IsisEngine {

int newApplication()
{
    Tables& t = tables();
    // Incremented before use, so the first handle is 1 and 0 is never given out.
    const int h = ++t.lastHandle;
    t.apps.emplace(h, std::make_unique<IsisApplication>(h));
    return h;
}

bool deleteApplication(int appHandle)
{
    Tables& t = tables();
    if (t.apps.erase(appHandle) == 0)
        return false;
    // A space knows its application only by number, so its spaces are searched out and released
    // here; erase returns the next entry, which keeps the iterator valid.
    for (auto it = t.spaces.begin(); it != t.spaces.end();)
        it = it->second->appHandle() == appHandle ? t.spaces.erase(it) : std::next(it);
    return true;
}

int newSpace(int appHandle)
{
    Tables& t = tables();
    if (!application(appHandle))
        return IsisCode::BadApplication;
    const int h = ++t.lastHandle;
    t.spaces.emplace(h, std::make_unique<IsisSpace>(h, appHandle));
    return h;
}

bool deleteSpace(int spaceHandle)
{
    return tables().spaces.erase(spaceHandle) > 0;
}

IsisApplication* application(int appHandle)
{
    auto it = tables().apps.find(appHandle);
    return it == tables().apps.end() ? nullptr : it->second.get();
}

IsisSpace* space(int spaceHandle)
{
    auto it = tables().spaces.find(spaceHandle);
    return it == tables().spaces.end() ? nullptr : it->second.get();
}

IsisMasterFile* masterFile(int spaceHandle)
{
    IsisSpace* s = space(spaceHandle);
    return s ? s->masterFile() : nullptr;
}

IsisRecord* shelfRecord(int spaceHandle, int shelf)
{
    IsisSpace* s = space(spaceHandle);
    return s ? s->shelf(shelf) : nullptr;
}

int replaceShelfRecord(int spaceHandle, int shelf, const IsisRecord& record)
{
    IsisSpace* s = space(spaceHandle);
    if (!s)
        return IsisCode::BadSpace;
    IsisRecord* r = s->shelf(shelf);
    if (!r)
        return IsisCode::BadShelf;
    *r = record;
    return IsisCode::Ok;
}

int copyToBuffer(const QString& text, QString& buffer, int size)
{
    if (size < 0)
        return IsisCode::BadArgument;
    int n = int(std::min<qsizetype>(text.size(), size));
    // Only a cut text can end in half a pair: with size 3 and "ab" plus a pair (4 units), n drops
    // from 3 to 2.
    if (n > 0 && n < text.size() && text.at(n - 1).isHighSurrogate())
        --n;
    // "abc" with size 5 needs 4 places, the NUL included; with size 3 it needs 3 and gets no NUL.
    // A longer buffer keeps its length.
    const qsizetype needed = n < size ? n + 1 : n;
    if (buffer.size() < needed)
        buffer.resize(needed);
    QChar* out = buffer.data();
    std::copy(text.constData(), text.constData() + n, out);
    if (n < size)
        out[n] = QChar(0);
    return n;
}

} // namespace IsisEngine
