#pragma once

#include "model/careerdata/INameRules.h"

// Name rules of an edition that splits nothing: every name is doubtful and
// goes to the user with empty parts.
class CNameRulesNull : public INameRules {
public:
    void analize(const QString& sRawName) override;
    QString FirstName() const override;
    QString LastName() const override;
    QString Treatment() const override;
    QString SUFFIX() const override;
    bool IsWeird() const override;
    // The number 0, not a list.
    QVariant Treatments() const override;
    QVariant Suffixes() const override;
};
