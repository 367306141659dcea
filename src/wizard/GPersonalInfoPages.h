#pragma once

#include "core/GVariant.h"

#include <QString>
#include <QVariantList>
#include <memory>

// The pages of the personal-information wizard by the class names the page
// lists use. Each page class is one row of the table in the .cpp.
namespace GPersonalInfoPages {

// Whether the name is one of the wizard's page classes ("CPersonalInfo...").
bool isPageClass(const QString& className);
// A new page of the class; a page that keeps the data as stored for a page
// class not built yet; none for a name that is no page class.
ObjectRef make(const QString& className);
// The class name of a page made here; "" for anything else.
QString classOf(const ObjectRef& page);
// The list with every pair whose second element is no page given a page that
// keeps the data as stored.
QVariantList resolve(const QVariantList& pages);

} // namespace GPersonalInfoPages
