#pragma once

#include "editions/CVersionWrapper.h"

class CMap;
class CRibbonAppView;
class CRibbonAppPresenter;

// The sibling product's small edition (edition id "TolvanterESLite"): the ribbon main window
// with its own command map and the two-tab options; everything else as the default edition.
class CVersionTolvanterLiteES : public CVersionWrapper {
public:
    CVersionTolvanterLiteES();

    ObjectRef AppView() override;
    std::shared_ptr<IValuePresenter> AppPresenter() override;
    std::shared_ptr<CMap> Actions() override;
    QString OptionsPanelClassName() override;
    bool HasSupportButton() override { return false; }
    // The sibling product's look of the sample lists and its shorter sample lists.
    ObjectRef TextPickerConfigurator() override;
    ObjectRef ProfileSamplesLoader() override;
    ObjectRef DutiesSamplesLoader() override;
    ObjectRef AchievementsSamplesLoader() override;
    ObjectRef SkillHeadingsLoader() override;

private:
    std::shared_ptr<CRibbonAppView> m_rAppView;
    std::shared_ptr<CRibbonAppPresenter> m_rAppPresenter;
    std::shared_ptr<CMap> m_rActions;
};
