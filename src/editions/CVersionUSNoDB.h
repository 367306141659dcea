#pragma once

#include "editions/CVersionWrapper.h"

// The United States edition (edition id "US"): names and addresses split by the
// US rules, the major's grade on the education page, six more links under
// "Más Información" and no pages for a database dispatch or the company search.
class CVersionUSNoDB : public CVersionWrapper {
public:
    CVersionUSNoDB();

    std::shared_ptr<INameRules> NameRules() override;
    std::shared_ptr<IAddressRules> AddressRules() override;
    bool EducationHasMajor() override { return true; }
    bool HasSalaryCom() override { return true; }
    bool HasOnlineDegreeState() override { return false; }
    float FirstVersionNumber() override { return 1.34f; }
    void setCountryNames(QObject* Combo) override;
    void convertFromAccentedName() override {}
    QVariantList getPagesForNormalDispatch() override;
    QVariantList getPagesForSearchCompanies() override;
    void makeTaskPanelItems(QObject* Group, QObject* Presenter) override;

    // The links added to the group 8405, in their order.
    static const QList<qint32>& moreInformationLinks();
};
