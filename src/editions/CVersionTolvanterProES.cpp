#include "editions/CVersionTolvanterProES.h"

#include "core/ErrorGuard.h"
#include "shell/GPageList.h"

namespace {
const char* const kCVersionTolvanterProESModule = "CVersionTolvanterProES";
} // namespace

CVersionTolvanterProES::CVersionTolvanterProES() : CVersionTolvanterES(kCVersionTolvanterProESModule, false) {}

QVariantList CVersionTolvanterProES::getPagesForPersonalInfo(bool& fSkipInitialHelp)
{
    return guarded(kCVersionTolvanterProESModule, "IVersion_getPagesForPersonalInfo", QVariantList(), [&] {
        std::vector<std::pair<QVariant, QString>> list;
        if (!fSkipInitialHelp)
            list.emplace_back(1, QStringLiteral("CPersonalInfoPage0"));
        // Without the introduction the keys start at 2; with it there is no key 2.
        int key = fSkipInitialHelp ? 2 : 3;
        for (const char* page : {"CPersonalInfoPage1NoJSS", "CPersonalInfoPage2", "CPersonalInfoPage3",
                                 "CPersonalInfoPage4", "CPersonalInfoPage5", "CPersonalInfoPage6NoParser",
                                 "CPersonalInfoPage7", "CPersonalInfoPage8"})
            list.emplace_back(key++, QString::fromLatin1(page));
        return GPageList::make(list);
    });
}
