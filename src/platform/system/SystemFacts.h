#pragma once

#include <QString>
#include <QtGlobal>

// Facts of the machine that Qt does not give.
namespace SystemFacts {

// Bytes; -1 where the system does not say. "Virtual" is the swap space.
struct Memory {
    qint64 totalPhysical = -1;
    qint64 availablePhysical = -1;
    qint64 totalVirtual = -1;
    qint64 availableVirtual = -1;
};
Memory memory();

// The character set of the user's locale ("UTF-8"), or "".
QString localeCodeset();

// Whether the process at the other end of a connected local socket runs as this
// user; True where the system cannot tell.
bool peerIsThisUser(qintptr socketDescriptor);

} // namespace SystemFacts
