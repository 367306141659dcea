#pragma once

#include "core/CValuePresenters.h"
#include "core/IValueModel.h"

#include <memory>

class IComparisonPolicy;

// A generic observable value. Unlike the text models, a presenter that fails
// while being told ends the walk and the write.
class CValueModel : public IValueModel, public std::enable_shared_from_this<CValueModel> {
public:
    CValueModel();
    ~CValueModel() override;

    void subscribeMe(const std::shared_ptr<IValuePresenter>& Observer) override;
    QVariant Value() const override;
    void setValue(const QVariant& value) override;
    // Tells only when the comparison policy finds the new object different.
    void setValue(const ObjectRef& value) override;

private:
    void store(const QVariant& value);

    QVariant m_value;
    CValuePresenters m_presenters;
    std::shared_ptr<IComparisonPolicy> m_policy;
};
