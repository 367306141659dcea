#pragma once

#include "widgets/html/IHtmlResLoader.h"
#include "wizard/GPersonalInfoPages.h"

#include <QString>

// Stands for an object of a subsystem that cannot be made yet (a wizard page, a
// sample-text loader, a picker's look): it knows only the name of the class it
// stands for, so lists and maps of them keep their keys and order.
class CPlaceholder : public virtual IObject {
public:
    explicit CPlaceholder(QString className) : m_className(std::move(className)) {}
    const QString& ClassName() const { return m_className; }

private:
    QString m_className;
};

// Stands for an HTML page's resource loader: it answers no request.
class CPlaceholderHtmlResLoader : public CPlaceholder, public IHtmlResLoader {
public:
    using CPlaceholder::CPlaceholder;
    void Create(HtmlView*) override {}
};

namespace GPlaceholder {
// The personal-information wizard's pages are built: their names give the pages.
inline ObjectRef make(const QString& className)
{
    if (GPersonalInfoPages::isPageClass(className))
        return GPersonalInfoPages::make(className);
    return std::make_shared<CPlaceholder>(className);
}
// The class a placeholder or a wizard page stands for; "" for anything else.
inline QString classOf(const ObjectRef& object)
{
    const auto* placeholder = dynamic_cast<const CPlaceholder*>(object.get());
    return placeholder ? placeholder->ClassName() : GPersonalInfoPages::classOf(object);
}
} // namespace GPlaceholder
