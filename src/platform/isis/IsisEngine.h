#pragma once

#include <QString>

struct IsisRecord;
class IsisApplication;
class IsisSpace;
class IsisMasterFile;

// The engine behind the ISIS routines (IsisLib.h): the tables of application
// and space handles, and the C++ way into a space's master file and record
// shelves for the rest of the engine (print formats, inverted file, search).
// Handles are positive integers; a released handle is never given again.
// Everything runs on one thread.
namespace IsisEngine {

// A new application handle (above 0).
int newApplication();
// Releases an application and every space made on it; false when unknown.
bool deleteApplication(int appHandle);
// A new space on an application (above 0), or IsisCode::BadApplication.
int newSpace(int appHandle);
// Releases a space; false when unknown.
bool deleteSpace(int spaceHandle);

IsisApplication* application(int appHandle);   // nullptr: no such handle
IsisSpace* space(int spaceHandle);             // nullptr: no such handle

// The master file bound to a space by IsisSpaMf/IsisSpaMfCreate; nullptr when
// the handle is bad or no master file is bound.
IsisMasterFile* masterFile(int spaceHandle);

// The record on a shelf of a space; nullptr when the handle or shelf is bad.
IsisRecord* shelfRecord(int spaceHandle, int shelf);

// Replaces the record on a shelf; IsisCode::Ok, BadSpace or BadShelf.
int replaceShelfRecord(int spaceHandle, int shelf, const IsisRecord& record);

// The routines' output convention: places at most `size` characters of `text`
// at the start of `buffer` (growing it when shorter), followed by a NUL when
// there is room, never splitting a surrogate pair; returns the number of
// characters placed (IsisCode::BadArgument when size is negative).
int copyToBuffer(const QString& text, QString& buffer, int size);

} // namespace IsisEngine
