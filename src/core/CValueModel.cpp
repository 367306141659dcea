#include "core/CValueModel.h"

#include "core/CDefaultComparison.h"
#include "core/ErrorGuard.h"

CValueModel::CValueModel() : m_policy(std::make_shared<CDefaultComparison>()) {}

CValueModel::~CValueModel() = default;

void CValueModel::subscribeMe(const std::shared_ptr<IValuePresenter>& Observer)
{
    guarded("CValueHolder", "IValueModel_subscribeMe", [&] { m_presenters.Add(Observer); });
}

QVariant CValueModel::Value() const { return m_value; }

void CValueModel::setValue(const QVariant& value)
{
    guarded("CValueHolder", "IValueModel_Value", [&] { store(value); });
}

void CValueModel::setValue(const ObjectRef& value)
{
    guarded("CValueHolder", "IValueModel_Value", [&] {
        const QVariant object = GVariant::fromObject(value);
        if (!m_policy->areEqual(m_value, object))
            store(object);
    });
}

void CValueModel::store(const QVariant& value)
{
    const auto keepAlive = weak_from_this().lock();
    const auto presenters = m_presenters.NewEnum();
    for (const auto& p : presenters)
        p->beforeChange(*this);
    m_value = value;
    for (const auto& p : presenters)
        p->Changed(*this);
}
