#pragma once

#include <QString>

// The syncs that make a replaced file durable (a file by its handle, a folder
// after a rename in it), given to GSafeFile once at start.
namespace DiskSync {

bool syncFile(int handle);
bool syncFolder(const QString& folder);
void install();

} // namespace DiskSync
