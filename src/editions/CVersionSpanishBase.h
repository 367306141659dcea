#pragma once

#include "editions/CVersionWrapper.h"

class CAppModel;

// The Spanish answers over a default edition: Spanish names, addresses, titles
// and salutations, A4 paper, grades out of 10, Spanish sample texts, the page
// lists without the name parser and its own model root. The Spanish edition
// and the distributor edition that repeats it in its own code share it; each
// reports under its own name.
class CVersionSpanishBase : public CVersionWrapper {
public:
    ~CVersionSpanishBase() override;

    void setCountryNames(QObject* Combo) override;
    ObjectRef AchievementsSamplesLoader() override;
    ObjectRef DutiesSamplesLoader() override;
    ObjectRef ProfileSamplesLoader() override;
    ObjectRef SkillHeadingsLoader() override;
    std::shared_ptr<IGreeting> Greeting() override;
    std::shared_ptr<INameTitle> NameTitle() override;
    std::shared_ptr<INameRules> NameRules() override;
    std::shared_ptr<IAddressRules> AddressRules() override;
    std::shared_ptr<IAddressDisplayer> AddressDisplayer() override;
    std::shared_ptr<IValueModel> AppModel() override;
    qint32 PaperSize() override { return 9; }
    float DefaultGradeScale() override { return 10; }
    qint32 QualityAssuranceReportLocale() override { return 10000; }
    float FirstVersionNumber() override { return 4; }
    bool HasSalaryCom() override { return false; }
    bool isForeigner() override;
    void convertFromAccentedName() override;
    void checkDefaultPersonalInfo(IPersonalInfoPicker* rSender, ISelectionTree* rTree, CPersonalInfo* rCareerLog,
                                  qint32 eShelf) override;
    ObjectRef PersonalInfoPageForField(qint32 FieldTag) override;
    QVariantList getPagesForPersonalInfo(bool& fSkipInitialHelp) override;
    QVariantList getPagesForAnswerToPost() override;
    QVariantList getPagesForDirectSolicitation() override;

protected:
    // guardSamples: whether setCountryNames and the sample loaders report their
    // own failures (otherwise a failure reaches the caller).
    CVersionSpanishBase(const char* module, bool guardSamples);

private:
    void populatePersonalInfoPagesPerField();
    template <class F>
    auto samples(const char* procedure, F&& body) -> decltype(body());

    const char* m_module;
    bool m_guardSamples;
    std::shared_ptr<CMap> m_rPagesPerField;
    std::shared_ptr<CAppModel> m_rAppModel;
    std::shared_ptr<IAddressDisplayer> m_rAddressDisplayer;
};
