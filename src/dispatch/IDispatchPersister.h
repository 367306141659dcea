#pragma once

#include <QString>

class CDispatch;

// Where a dispatch's data is kept.
class IDispatchPersister {
public:
    virtual ~IDispatchPersister() = default;
    // Writes the dispatch's data to the file at path (the name comes with path).
    virtual void save(CDispatch& dispatch, const QString& name, const QString& path) = 0;
    // Fills the dispatch from the file at path and gives it the name.
    virtual void load(CDispatch& dispatch, const QString& name, const QString& path) = 0;
};
