#pragma once

#include "core/CKeyedList.h"
#include "core/IValueModel.h"
#include "shell/IDemoUsers.h"

#include <memory>
#include <vector>

class CDemoUser;
class CValuePresenters;

// The sample users by key (a text; a number is taken as its text) or by
// position from 1. Every change is told to the observers as beforeChange, the
// change, then Changed. Its value is always empty.
class CDemoUsers : public IDemoUsers, public IValueModel {
public:
    CDemoUsers();
    ~CDemoUsers() override;

    // A user that is not a CDemoUser is not added.
    void Add(const ObjectRef& user, qint32 key) override;
    void Add(const std::shared_ptr<CDemoUser>& cDeItem, const QVariant& varKey);
    // By position from 1 or by key; a missing one is reported and changes nothing.
    void Remove(const QVariant& varIndex);
    // No object when there is none.
    std::shared_ptr<CDemoUser> Item(const QVariant& varIndex) const;
    bool Exists(const QVariant& varIndex) const;
    qint32 Count() override { return m_users.Count(); }
    void Clear();
    std::vector<std::shared_ptr<CDemoUser>> NewEnum() const { return m_users.items(); }

    // Observers are kept, so that a change of the collection reaches them.
    void subscribeMe(const std::shared_ptr<IValuePresenter>& Observer) override;
    QVariant Value() const override { return {}; }
    void setValue(const QVariant&) override {}
    void setValue(const ObjectRef&) override {}

private:
    template <class F>
    void change(F&& doIt);

    CKeyedList<std::shared_ptr<CDemoUser>> m_users{"CDemoUsers"};
    std::unique_ptr<CValuePresenters> m_presenters;
};
