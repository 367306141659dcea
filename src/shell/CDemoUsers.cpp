#include "shell/CDemoUsers.h"

#include "core/CValuePresenters.h"
#include "core/ErrorGuard.h"
#include "shell/CDemoUser.h"

CDemoUsers::CDemoUsers() : m_presenters(std::make_unique<CValuePresenters>()) {}

CDemoUsers::~CDemoUsers() = default;

template <class F>
void CDemoUsers::change(F&& doIt)
{
    m_presenters->tellEach([&](IValuePresenter& p) { p.beforeChange(*this); });
    doIt();
    m_presenters->tellEach([&](IValuePresenter& p) { p.Changed(*this); });
}

void CDemoUsers::Add(const ObjectRef& user, qint32 key)
{
    guarded("CDemoUsers", "Add", [&] {
        if (auto demoUser = std::dynamic_pointer_cast<CDemoUser>(user))
            Add(demoUser, QVariant(key));
    });
}

void CDemoUsers::Add(const std::shared_ptr<CDemoUser>& cDeItem, const QVariant& varKey)
{
    guarded("CDemoUsers", "Add", [&] {
        change([&] { m_users.add(cDeItem, QVariant(varKey.toString())); });
    });
}

void CDemoUsers::Remove(const QVariant& varIndex)
{
    guarded("CDemoUsers", "Remove", [&] {
        // A position counts from 1; a text is a key.
        change([&] { m_users.remove(varIndex); });
    });
}

std::shared_ptr<CDemoUser> CDemoUsers::Item(const QVariant& varIndex) const
{
    return m_users.item(varIndex);
}

bool CDemoUsers::Exists(const QVariant& varIndex) const
{
    return m_users.Count() > 0 && m_users.item(varIndex) != nullptr;
}

void CDemoUsers::Clear()
{
    guarded("CDemoUsers", "Clear", [&] { change([&] { m_users.clear(); }); });
}

void CDemoUsers::subscribeMe(const std::shared_ptr<IValuePresenter>& Observer)
{
    guarded("CDemoUsers", "IValueModel_subscribeMe", [&] { m_presenters->Add(Observer); });
}
