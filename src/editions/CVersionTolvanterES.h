#pragma once

#include "editions/CVersionSpanishBase.h"

// What the sibling product's two editions answer alike: the Spanish rules and
// model root, the product's splash, pages, sample lists and wizard look, its
// Spanish page lists, and fewer ways to save a document. Each edition adds its
// main window, its personal-information pages and its command map.
class CVersionTolvanterES : public CVersionSpanishBase {
public:
    std::unique_ptr<QWidget> SplashScreen() override;
    ObjectRef TextPickerConfigurator() override;
    ObjectRef ProfileSamplesLoader() override;
    ObjectRef DutiesSamplesLoader() override;
    ObjectRef AchievementsSamplesLoader() override;
    ObjectRef SkillHeadingsLoader() override;
    std::shared_ptr<IHtmlResLoader> CareerLogLoader() override;
    std::shared_ptr<IHtmlResLoader> CreateResumesLoader() override;
    std::shared_ptr<IHtmlResLoader> WhatIsCareerLogLoader() override;
    QString CareerLogHtml() override;
    QString StartHereHtml() override;
    QString CreateResumesHtml() override;
    QString OptionsPanelClassName() override;
    qint32 WizardBackgroundColor() override;
    qint32 WizardForegroundColor() override;
    qint32 WizardStepForeColor() override;
    QString WizardStepFontName() override;
    qint32 HowToNewOccColor() override;
    bool CanSaveAsRTF() override { return false; }
    bool CanSaveAsWord() override { return true; }
    bool CanCallExternalWordProcessor() override { return false; }
    bool HasFullScreenMode() override { return false; }
    bool HasMultipleProfiles() override { return false; }
    bool PanelCaptionVisible() override { return false; }
    bool ShowCoverLetterTab() override { return false; }
    // Nothing to carry over from an older folder in this product.
    void convertFromAccentedName() override {}
    bool OnPersonalInfoLastPageCancel() override;
    std::shared_ptr<CMap> Actions() override;

    // The sibling product's pages (HTML 351 to 353) from its own resources.
    static QString pageHtml(int id);

protected:
    // lite: the small edition, whose command map also runs the personal-information
    // wizard and whose support report asks first.
    CVersionTolvanterES(const char* module, bool lite);

private:
    void populateActions(CMap& rActions);

    const char* m_module;
    bool m_lite;
    std::shared_ptr<CMap> m_rActions;
};
