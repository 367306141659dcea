#pragma once

#include <QString>

// The application's settings that the model reads (career log places, the
// order of experience in documents). The application provides them
// (GModelHost::setSettings); the model never reads the settings store itself.
class IModelSettings {
public:
    virtual ~IModelSettings() = default;
    virtual QString CareerLogPath() const = 0;
    virtual QString MultipleCareerLogPath() const = 0;
    virtual bool SortWorkExperience() const = 0;
    virtual bool SortWorkExperienceReversed() const = 0;
    virtual QString SortWorkExperienceBy() const = 0;
    virtual bool SortRelatedExperience() const = 0;
    virtual bool SortRelatedExperienceReversed() const = 0;
    virtual QString SortRelatedExperienceBy() const = 0;
    virtual bool ChronoReversed() const = 0;
};
