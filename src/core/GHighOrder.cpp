/*
 * Filters, iterates, maps and sorts by calling back into functor objects: the loops live here, the
 * decisions in the functors. A missing object that a routine needs raises error 91 through
 * require, and the surrounding guarded call or catch block turns that into the routine's fallback
 * value. mapArray differs in accepting a missing mapper and in containing failures element by
 * element.
 */
#include "core/GHighOrder.h"

#include "core/CException.h"
#include "core/CSet.h"
#include "core/ErrorGuard.h"
#include "core/GQuickSort.h"
#include "core/GVariant.h"
#include "core/IBooleanFunctor.h"
#include "core/ISingleFunctor.h"
#include "core/IVariantCompare.h"
#include "core/IVariantFunctor.h"

#include <algorithm>

namespace {

template <class T>
void require(const std::shared_ptr<T>& object)
{
    if (!object)
        raiseError(91, QStringLiteral("GHighOrder"), QStringLiteral("Object variable not set"));
}

} // namespace

namespace GHighOrder {

std::shared_ptr<CSet> filterSet(const std::shared_ptr<CSet>& aSet, const std::shared_ptr<IBooleanFunctor>& filter)
{
    return guarded("GHighOrder", "filterSet", std::make_shared<CSet>(), [&] {
        require(aSet);
        auto kept = std::make_shared<CSet>();
        // An empty set returns before the filter is checked, so a missing filter is an error only
        // when there are items to test.
        if (aSet->IsSetEmpty())
            return kept;
        require(filter);
        for (const QVariant& item : GVariant::elements(aSet->Items()))
            if (filter->Exec(item))
                kept->Add(item);
        return kept;
    });
}

float iterativeImprove(const std::shared_ptr<IBooleanFunctor>& stopTest,
                       const std::shared_ptr<ISingleFunctor>& step, float start)
{
    return guarded("GHighOrder", "iterativeImprove", 0.0f, [&] {
        require(stopTest);
        require(step);
        float x = start;
        // The test runs before the first step, so a start value that already passes comes back
        // unchanged.
        while (!stopTest->Exec(QVariant(x)))
            x = step->Exec(QVariant(x));
        return x;
    });
}

QVariant mapArray(const QVariant& values, const std::shared_ptr<IVariantFunctor>& mapper)
{
    return guarded("GHighOrder", "mapArray", QVariant(), [&] {
        if (!GVariant::isArray(values))
            return QVariant();
        QVariantList mapped = GVariant::elements(values);
        for (QVariant& element : mapped) {
            try {
                // Without a mapper each element becomes an invalid QVariant, but the list keeps
                // its length.
                element = mapper ? mapper->exe(element) : QVariant();
            } catch (...) {
                element = QVariant();
            }
        }
        return QVariant(mapped);
    });
}

QVariantList sortCollection(const QVariantList& items, const std::shared_ptr<IVariantCompare>& comparer,
                            bool fAscending)
{
    try {
        if (items.isEmpty())
            return QVariantList();
        require(comparer);
        // Sorting works on a copy, so a comparer that throws midway leaves items intact for the
        // catch block to return.
        QVariantList sorted = items;
        GQuickSort::sort(sorted, [&](const QVariant& a, const QVariant& b) { return comparer->comp(a, b); });
        // Equal items leave the sort in input order, and the reversal turns them round too: equal
        // a, b comes out as b, a when descending.
        if (!fAscending)
            std::reverse(sorted.begin(), sorted.end());
        return sorted;
    } catch (...) {
        return items;
    }
}

} // namespace GHighOrder
