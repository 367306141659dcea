#pragma once

#include "editions/CVersionTolvanterES.h"

class CRibbonAppView;
class CRibbonAppPresenter;

// The sibling product's small edition (edition id "TolvanterESLite"): the ribbon
// main window, a five-page personal-information wizard that ends by making a
// résumé, and no mail, plain-text or HTML saving.
class CVersionTolvanterLiteES : public CVersionTolvanterES {
public:
    CVersionTolvanterLiteES();
    ~CVersionTolvanterLiteES() override;

    ObjectRef AppView() override;
    std::shared_ptr<IValuePresenter> AppPresenter() override;
    std::shared_ptr<IHtmlResLoader> StartHereLoader() override;
    qint32 DefaultJobSearchSituation() override { return 3; }
    bool CanSaveAsAscii() override { return false; }
    bool CanSaveAsHtml() override { return false; }
    bool CanSaveAsPDF() override { return true; }
    bool CanSendEmail() override { return false; }
    bool HasSupportButton() override { return false; }
    QVariantList getPagesForPersonalInfo(bool& fSkipInitialHelp) override;

private:
    std::shared_ptr<CRibbonAppView> m_rAppView;
    std::shared_ptr<CRibbonAppPresenter> m_rAppPresenter;
};
