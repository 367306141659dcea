#pragma once

#include "core/IStringCompare.h"

#include <memory>

class CString;

// Orders ISIS field texts by the value of one or more subfields (letters
// joined in the order given), without regard to letter case; with no letters,
// by the whole texts.
class CIsisStringCompare : public IStringCompare {
public:
    explicit CIsisStringCompare(const QString& SubField = QString());
    ~CIsisStringCompare() override;

    void Create(const QString& SubField);
    const QString& SubField() const { return m_subField; }
    void setSubField(const QString& value) { m_subField = value; }

    // -1, 0 or 1; a failure gives 0 without a report.
    int comp(const QString& a, const QString& b) override;

private:
    QString m_subField;
    std::unique_ptr<CString> m_first;
    std::unique_ptr<CString> m_second;
};
