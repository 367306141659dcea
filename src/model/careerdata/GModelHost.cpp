#include "model/careerdata/GModelHost.h"

namespace {

// The defaults of the settings store, for a model used without the application.
class CDefaultModelSettings final : public IModelSettings {
public:
    QString CareerLogPath() const override { return {}; }
    QString MultipleCareerLogPath() const override { return {}; }
    bool SortWorkExperience() const override { return true; }
    bool SortWorkExperienceReversed() const override { return false; }
    QString SortWorkExperienceBy() const override { return QStringLiteral("f"); }
    bool SortRelatedExperience() const override { return true; }
    bool SortRelatedExperienceReversed() const override { return false; }
    QString SortRelatedExperienceBy() const override { return QStringLiteral("e"); }
    bool ChronoReversed() const override { return true; }
};

std::shared_ptr<IModelSettings>& registeredSettings()
{
    static std::shared_ptr<IModelSettings> settings;
    return settings;
}

GModelHost::Teller& registeredTeller()
{
    static GModelHost::Teller teller;
    return teller;
}

GModelHost::Asker& registeredAsker()
{
    static GModelHost::Asker asker;
    return asker;
}

} // namespace

namespace GModelHost {

void setSettings(std::shared_ptr<IModelSettings> settings) { registeredSettings() = std::move(settings); }

const IModelSettings& settings()
{
    static const CDefaultModelSettings defaults;
    const auto& registered = registeredSettings();
    return registered ? *registered : static_cast<const IModelSettings&>(defaults);
}

void setTeller(Teller teller) { registeredTeller() = std::move(teller); }

void tellUser(const QString& caption, const QString& text)
{
    if (registeredTeller())
        registeredTeller()(caption, text);
}

void setAsker(Asker asker) { registeredAsker() = std::move(asker); }

bool askUser(const QString& caption, const QString& text, EDefaultAnswer byDefault)
{
    return registeredAsker() && registeredAsker()(caption, text, byDefault);
}

} // namespace GModelHost
