#pragma once

#include <QString>
#include <functional>
#include <memory>

class CFastResumeMaker;
class CPersonalInfo;
class IPersonalInfoWizard;

// What the career log hands out but the layers above it build: the wizard that
// edits it and the one-step résumé maker. They register their makers at start.
namespace GPersonalInfoProviders {

using WizardMaker = std::function<std::shared_ptr<IPersonalInfoWizard>()>;
using FastResumeMakerMaker = std::function<std::shared_ptr<CFastResumeMaker>(
    CPersonalInfo* careerLog, const QString& sTheme, const QString& sStyleSheet, const QString& sName)>;

void setWizardMaker(WizardMaker maker);
void setFastResumeMakerMaker(FastResumeMakerMaker maker);

// A new wizard; none while no maker is registered.
std::shared_ptr<IPersonalInfoWizard> makeWizard();
// A new résumé maker set up over the career log; raises error 91 while no maker is registered.
std::shared_ptr<CFastResumeMaker> makeFastResumeMaker(CPersonalInfo* careerLog, const QString& sTheme,
                                                      const QString& sStyleSheet, const QString& sName);

} // namespace GPersonalInfoProviders
