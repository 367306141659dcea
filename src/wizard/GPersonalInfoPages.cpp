/*
 * Maps page class names to page objects and back. A table of names and makers serves make, with a
 * pending page standing in for names that have the right prefix but no row; resolve puts the same
 * kind of page into list entries that lack one. To add a page class, add its include and its row;
 * the name in the row must match the one used in the page lists exactly.
 */
#include "wizard/GPersonalInfoPages.h"

#include "core/CPair.h"
#include "core/GPair.h"
#include "wizard/CPersonalInfoES.h"
#include "wizard/CPersonalInfoPage0.h"
#include "wizard/CPersonalInfoPage1.h"
#include "wizard/CPersonalInfoPage1NoJSS.h"
#include "wizard/CPersonalInfoPage1NoParser.h"
#include "wizard/CPersonalInfoPage2.h"
#include "wizard/CPersonalInfoPage3.h"
#include "wizard/CPersonalInfoPage4.h"
#include "wizard/CPersonalInfoPage5.h"
#include "wizard/CPersonalInfoPage6.h"
#include "wizard/CPersonalInfoPage7.h"
#include "wizard/CPersonalInfoPage8.h"
#include "wizard/CPersonalInfoPage8ZQT.h"
#include "wizard/CPersonalInfoPage8ZQTES.h"
#include "wizard/CPersonalInfoPagePending.h"
#include "wizard/IWizardPage.h"

#include <functional>

namespace GPersonalInfoPages {

namespace {

using Maker = std::function<std::shared_ptr<CPersonalInfoPageBase>()>;

// Gives every page class the same signature, so the makers fit one table. The class must derive
// from CPersonalInfoPageBase and be constructible without arguments.
template <class Page>
std::shared_ptr<CPersonalInfoPageBase> makePage()
{
    return std::make_shared<Page>();
}

// One row per page class built: its name and its maker.

const std::vector<std::pair<const char*, Maker>>& table()
{
    // Built on the first call and kept for the run. It holds makers, not pages, so each lookup
    // produces a new page.
    static const std::vector<std::pair<const char*, Maker>> rows = {
        {"CPersonalInfoES", makePage<CPersonalInfoES>},
        {"CPersonalInfoPage0", makePage<CPersonalInfoPage0>},
        {"CPersonalInfoPage1", makePage<CPersonalInfoPage1>},
        {"CPersonalInfoPage1NoJSS", makePage<CPersonalInfoPage1NoJSS>},
        {"CPersonalInfoPage1NoParser", makePage<CPersonalInfoPage1NoParser>},
        {"CPersonalInfoPage2", makePage<CPersonalInfoPage2>},
        {"CPersonalInfoPage3", makePage<CPersonalInfoPage3>},
        {"CPersonalInfoPage4", makePage<CPersonalInfoPage4>},
        {"CPersonalInfoPage5", makePage<CPersonalInfoPage5>},
        {"CPersonalInfoPage5NoPubs", makePage<CPersonalInfoPage5NoPubs>},
        {"CPersonalInfoPage6", makePage<CPersonalInfoPage6>},
        {"CPersonalInfoPage6NoParser", makePage<CPersonalInfoPage6NoParser>},
        {"CPersonalInfoPage7", makePage<CPersonalInfoPage7>},
        {"CPersonalInfoPage8", makePage<CPersonalInfoPage8>},
        {"CPersonalInfoPage8ZQT", makePage<CPersonalInfoPage8ZQT>},
        {"CPersonalInfoPage8ZQTES", makePage<CPersonalInfoPage8ZQTES>},
    };
    return rows;
}

} // namespace

bool isPageClass(const QString& className)
{
    // Only the prefix is tested, with case respected: "CPersonalInfoPage99" passes although the
    // table has no such row.
    return className.startsWith(QLatin1String("CPersonalInfo"));
}

ObjectRef make(const QString& className)
{
    // The table goes first, because every name in it also passes the prefix test below and would
    // otherwise end as a pending page.
    for (const auto& [name, maker] : table())
        if (className == QLatin1String(name))
            return maker();
    if (isPageClass(className))
        return std::make_shared<CPersonalInfoPagePending>(className);
    return {};
}

QString classOf(const ObjectRef& page)
{
    // A null reference and an object of another type both give a null cast, and so the empty name.
    const auto* base = dynamic_cast<const CPersonalInfoPageBase*>(page.get());
    return base ? base->ClassName() : QString();
}

QVariantList resolve(const QVariantList& pages)
{
    QVariantList out;
    for (const QVariant& item : pages) {
        const auto pair = GVariant::toObject<CPair>(item);
        // Entries that are no pair, or whose second element is already a page, go through
        // untouched. The result therefore has the length and order of the input.
        if (!pair || GVariant::toObject<IWizardPage>(pair->second())) {
            out.append(item);
            continue;
        }
        auto page = std::make_shared<CPersonalInfoPagePending>(QString());
        // A new pair is made with the old first element, so the pair in the caller's list is not
        // changed.
        out.append(GVariant::fromObject(GPair::makePair(pair->first(), GVariant::fromObject(page))));
    }
    return out;
}

} // namespace GPersonalInfoPages
