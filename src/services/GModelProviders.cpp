#include "services/GModelProviders.h"

#include "model/careerdata/GModelHost.h"
#include "platform/system/DiskSync.h"
#include "services/GApp.h"
#include "services/GPlainBox.h"

namespace {

class CAppModelSettings final : public IModelSettings {
public:
    QString CareerLogPath() const override { return GApp::CareerLogPath(); }
    QString MultipleCareerLogPath() const override { return GApp::MultipleCareerLogPath(); }
    bool SortWorkExperience() const override { return GApp::SortWorkExperience(); }
    bool SortWorkExperienceReversed() const override { return GApp::SortWorkExperienceReversed(); }
    QString SortWorkExperienceBy() const override { return GApp::SortWorkExperienceBy(); }
    bool SortRelatedExperience() const override { return GApp::SortRelatedExperience(); }
    bool SortRelatedExperienceReversed() const override { return GApp::SortRelatedExperienceReversed(); }
    QString SortRelatedExperienceBy() const override { return GApp::SortRelatedExperienceBy(); }
    bool ChronoReversed() const override { return GApp::ChronoReversed(); }
};

} // namespace

namespace GModelProviders {

void install()
{
    GModelHost::setSettings(std::make_shared<CAppModelSettings>());
    GModelHost::setTeller([](const QString& caption, const QString& text) {
        GPlainBox::show(QStringLiteral("MsgBox"), GPlainBox::Icon::None, caption, text);
    });
    GModelHost::setAsker([](const QString& caption, const QString& text, EDefaultAnswer byDefault) {
        return GPlainBox::askYesNo(QStringLiteral("MsgBox"), GPlainBox::Icon::Question, caption, text, byDefault) == 6;
    });
    DiskSync::install();
}

} // namespace GModelProviders
