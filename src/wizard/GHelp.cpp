#include "wizard/GHelp.h"

#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "wizard/CSimpleHelp.h"

namespace {
constexpr int kHelpProductTitle = 8700;
}

namespace GHelp {

std::shared_ptr<IHelpWindow> makeSimpleHelp()
{
    return guarded("GHelp", "makeSimpleHelp", std::shared_ptr<IHelpWindow>(),
                   [] { return std::static_pointer_cast<IHelpWindow>(std::make_shared<CSimpleHelp>()); });
}

std::shared_ptr<IHelpWindow> makeAdvancedHelp()
{
    return guarded("GHelp", "makeAdvancedHelp", std::shared_ptr<IHelpWindow>(),
                   [] { return std::static_pointer_cast<IHelpWindow>(std::make_shared<CSimpleHelp>()); });
}

QString getHelpString(int id)
{
    return guarded("GHelp", "getHelpString", QString(), [&] { return GString::rcFile(id, QStringLiteral("HTML")); });
}

QString getHelpStringUsingTemplate(int topicId, int templateId)
{
    return guarded("GHelp", "getHelpStringUsingTemplate", QString(), [&] {
        static const QString pageTemplate = GString::rcFile(templateId, QStringLiteral("html"));
        const QString topic = GString::htmlEncode(GString::rcFile(topicId, QStringLiteral("html")));
        QString page = pageTemplate;
        page.replace(QStringLiteral("<!--Body-->"), topic);
        page.replace(QStringLiteral("%2"), GString::htmlEncode(GString::rcString(kHelpProductTitle)));
        return page;
    });
}

} // namespace GHelp
