#include "shell/GPageList.h"

#include "companies/CSearchPage1.h"
#include "companies/CSearchPage2.h"
#include "companies/CSearchPage3.h"
#include "companies/CSearchPage4.h"
#include "core/CPair.h"
#include "core/GPair.h"
#include "dispatch/CNewDispatchPage0.h"
#include "dispatch/CNewDispatchPage0NoParser.h"
#include "dispatch/CNewDispatchPage1.h"
#include "dispatch/CNewDispatchPage2.h"
#include "dispatch/CNewDispatchPage3.h"
#include "dispatch/CNewDispatchPage4.h"
#include "shell/CPlaceholder.h"

#include <QHash>
#include <QRegularExpression>
#include <typeinfo>
#include <functional>

namespace {

// The wizard pages the program has; any other class name gives a placeholder.
ObjectRef makePage(const QString& className)
{
    using Maker = std::function<ObjectRef()>;
    static const QHash<QString, Maker> makers = {
        {QStringLiteral("CNewDispatchPage0"), [] { return std::make_shared<CNewDispatchPage0>(); }},
        {QStringLiteral("CNewDispatchPage0NoParser"), [] { return std::make_shared<CNewDispatchPage0NoParser>(); }},
        {QStringLiteral("CNewDispatchPage1"), [] { return std::make_shared<CNewDispatchPage1>(); }},
        {QStringLiteral("CNewDispatchPage2"), [] { return std::make_shared<CNewDispatchPage2>(); }},
        {QStringLiteral("CNewDispatchPage3"), [] { return std::make_shared<CNewDispatchPage3>(); }},
        {QStringLiteral("CNewDispatchPage4"), [] { return std::make_shared<CNewDispatchPage4>(); }},
        {QStringLiteral("CSearchPage1"), [] { return std::make_shared<CSearchPage1>(); }},
        {QStringLiteral("CSearchPage2"), [] { return std::make_shared<CSearchPage2>(); }},
        {QStringLiteral("CSearchPage3"), [] { return std::make_shared<CSearchPage3>(); }},
        {QStringLiteral("CSearchPage4"), [] { return std::make_shared<CSearchPage4>(); }},
    };
    const auto it = makers.constFind(className);
    return it == makers.constEnd() ? GPlaceholder::make(className) : (*it)();
}

} // namespace

namespace GPageList {

QVariantList make(const std::vector<std::pair<QVariant, QString>>& pages)
{
    QVariantList list;
    for (const auto& [key, className] : pages)
        list.append(GVariant::fromObject(GPair::makePair(key, GVariant::fromObject(makePage(className)))));
    return list;
}

QVariantList keys(const QVariantList& list)
{
    QVariantList out;
    for (const QVariant& v : list)
        if (const auto pair = GVariant::toObject<CPair>(v))
            out.append(pair->first());
    return out;
}

QStringList classNames(const QVariantList& list)
{
    QStringList out;
    for (const QVariant& v : list)
        if (const auto pair = GVariant::toObject<CPair>(v)) {
            const ObjectRef page = GVariant::toObjectRef(pair->second());
            QString name = GPlaceholder::classOf(page);
            if (name.isEmpty() && page) {
                // A real page: its class name without the compiler's decoration.
                name = QString::fromLatin1(typeid(*page).name());
                name.remove(QRegularExpression(QStringLiteral("^[0-9]+")));
            }
            out.append(name);
        }
    return out;
}

} // namespace GPageList
