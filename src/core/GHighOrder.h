#pragma once

#include <QVariant>
#include <QVariantList>
#include <memory>

class CSet;
class IBooleanFunctor;
class ISingleFunctor;
class IVariantCompare;
class IVariantFunctor;

// Routines over collections and arrays through the functor and comparer interfaces.
namespace GHighOrder {

// A new set with the items (in key order) that the filter accepts. A failure is
// reported and gives a new empty set, so callers always get a set.
std::shared_ptr<CSet> filterSet(const std::shared_ptr<CSet>& aSet, const std::shared_ptr<IBooleanFunctor>& filter);

// Steps x from start until the stop test accepts it; no bound of its own.
// A failure gives 0.
float iterativeImprove(const std::shared_ptr<IBooleanFunctor>& stopTest,
                       const std::shared_ptr<ISingleFunctor>& step, float start);
// The mapper's result for every element, at the same index; an element whose
// mapping fails stays Empty. Anything but an array gives Empty.
QVariant mapArray(const QVariant& values, const std::shared_ptr<IVariantFunctor>& mapper);
// A new collection in comparer order (fAscending) or the reverse; on a failure
// the given collection itself, without a report.
QVariantList sortCollection(const QVariantList& items, const std::shared_ptr<IVariantCompare>& comparer,
                            bool fAscending);

} // namespace GHighOrder
