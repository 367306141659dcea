#pragma once

#include <QString>

// One custom resource of the program, named by a numeric id and a resource type,
// read lazily: as text, or written to a file byte for byte.
class IResourceStream {
public:
    virtual ~IResourceStream() = default;

    // Binds the resource; nothing is read yet.
    virtual void Create(qint32 anId, const QString& aType) = 0;
    virtual qint32 id() const = 0;
    virtual QString resType() const = 0;
    // The resource read on first use (a missing one is reported and reads "").
    virtual QString asString() = 0;
    // Replaces the held text; before the first read, that read replaces it again.
    virtual void setAsString(const QString& value) = 0;
    // Writes the resource (or the text that replaced it) to the file; with
    // ifExists an existing file is kept unchanged. True when the file holds it.
    virtual bool dumpToFile(const QString& sPath, bool ifExists) = 0;
};
