#pragma once

#include "core/IVariantCompare.h"

#include <QString>

// Orders groups of career-log occurrences (each a CStringList) by their latest
// date: the greatest value of one subfield in the group, compared as text
// without regard to letter case. Dates are stored as "yyyymmdd".
class CJobDateComparer : public IVariantCompare {
public:
    explicit CJobDateComparer(const QString& CompareBy = QString());

    void Create(const QString& CompareBy);
    const QString& CompareBy() const { return m_compareBy; }

    // -1, 0 or 1; a failure gives 0 without a report.
    int comp(const QVariant& Item1, const QVariant& Item2) override;

private:
    // The greatest value of the subfield in the group; "" for an empty group.
    QString getMax(const QVariant& item) const;

    QString m_compareBy;
};
