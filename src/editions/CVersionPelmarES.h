#pragma once

#include "editions/CVersionWrapper.h"

// A distributor's edition: the Spanish edition with the distributor's name in
// the main window's caption.
class CVersionPelmarES : public CVersionWrapper {
public:
    CVersionPelmarES();

    QString AppCaption(const QString& ResumeName) override;
    void setCountryNames(QObject* Combo) override;
    ObjectRef AchievementsSamplesLoader() override;
    ObjectRef DutiesSamplesLoader() override;
    ObjectRef ProfileSamplesLoader() override;
    ObjectRef SkillHeadingsLoader() override;
};
