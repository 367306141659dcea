#pragma once

#include "core/GVariant.h"

class IListModel;

// An observer of one list. vItem is the item text concerned (for the update
// pair, the new text); vIndex names the place: a position counted from 1 or a key.
class IListPresenter : public virtual IObject {
public:
    virtual void Create(const ObjectRef& aView) = 0;
    virtual void displayThis(const ObjectRef& aModel) = 0;
    virtual void beforeChange(IListModel& model) = 0;
    virtual void Changed(IListModel& model) = 0;
    virtual void beforeAddAt(IListModel& rSender, const QVariant& vItem, const QVariant& vIndex) = 0;
    virtual void addedAt(IListModel& rSender, const QVariant& vItem, const QVariant& vIndex) = 0;
    virtual void beforeRemoveFrom(IListModel& rSender, const QVariant& vItem, const QVariant& vIndex) = 0;
    virtual void removedFrom(IListModel& rSender, const QVariant& vItem, const QVariant& vIndex) = 0;
    virtual void beforeUpdateAt(IListModel& rSender, const QVariant& vItem, const QVariant& vIndex) = 0;
    virtual void updatedAt(IListModel& rSender, const QVariant& vItem, const QVariant& vIndex) = 0;
};
