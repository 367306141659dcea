#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <utility>
#include <vector>

// Page lists of the wizards: (key, page) pairs in the order the wizard shows them.
namespace GPageList {

// A new list of new pages: each pair's page is made from its class name.
QVariantList make(const std::vector<std::pair<QVariant, QString>>& pages);
// The keys of a list and the class names of its pages, for checks and reports.
QVariantList keys(const QVariantList& list);
QStringList classNames(const QVariantList& list);

} // namespace GPageList
