/*
 * Both texts are read once, at construction, so later calls return stored copies.
 */
#include "dispatch/CFakeAddressList.h"

#include "core/ErrorGuard.h"
#include "core/GString.h"

CFakeAddressList::CFakeAddressList()
{
    guarded("CFakeAddressList", "Class_Initialize", [&] {
        m_name = GString::rcString(8910);
        m_address = GString::rcString(8911);
    });
}
