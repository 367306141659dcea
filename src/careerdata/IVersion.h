#pragma once

#include "core/GVariant.h"

#include <memory>

class IAddressDisplayer;
class IAddressRules;
class INameRules;
class INameTitle;

// The running edition. Each edition answers what differs in it and forwards the
// rest to the edition it wraps; CBaseVersion gives the default answers.
class IVersion : public virtual IObject {
public:
    // The report locale handed to the error-report component.
    virtual qint32 QualityAssuranceReportLocale() = 0;
    // A new name-rules object on every request: one serves one analysis.
    virtual std::shared_ptr<INameRules> NameRules() = 0;
    // A new form-of-address strategy on every request.
    virtual std::shared_ptr<INameTitle> NameTitle() = 0;
    // A new address-rules object on every request (a rules object never clears
    // its results); a failure is reported and gives none.
    virtual std::shared_ptr<IAddressRules> AddressRules() = 0;
    // The edition's address layout, made on the first request and kept; a
    // failure is reported and gives none.
    virtual std::shared_ptr<IAddressDisplayer> AddressDisplayer() = 0;
};
