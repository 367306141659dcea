/*
 * Holds the numbered shelves of one space and the master file bound to it; an index outside the
 * shelves reads as null or 0 and is ignored when set.
 */
#include "platform/isis/IsisSpace.h"

#include "platform/isis/IsisMasterFile.h"

IsisSpace::IsisSpace(int handle, int appHandle) : m_handle(handle), m_appHandle(appHandle), m_shelves(1) {}
// Defined here because the unique_ptr needs the complete IsisMasterFile to delete it.
IsisSpace::~IsisSpace() = default;

void IsisSpace::setShelfCount(int n)
{
    // Resizing can move the records, so a pointer got from shelf() earlier must be fetched again.
    m_shelves.resize(n < 1 ? 1 : std::size_t(n));
}

IsisRecord* IsisSpace::shelf(int index)
{
    if (index < 0 || index >= shelfCount())
        return nullptr;
    return &m_shelves[std::size_t(index)].record;
}

int IsisSpace::shelfSize(int index) const
{
    if (index < 0 || index >= shelfCount())
        return 0;
    return m_shelves[std::size_t(index)].size;
}

void IsisSpace::setShelfSize(int index, int size)
{
    if (index >= 0 && index < shelfCount())
        m_shelves[std::size_t(index)].size = size < 0 ? 0 : size;
}

void IsisSpace::bindMasterFile(const QString& name, std::unique_ptr<IsisMasterFile> file)
{
    m_masterFileName = name;
    m_masterFile = std::move(file);
}
