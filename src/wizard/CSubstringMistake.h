#pragma once

#include "wizard/CLeafMistake.h"
#include "wizard/ISubstrMixin.h"

// Fails a text that holds the forbidden text.
class CSubstringMistake : public CLeafMistake, public ISubstrMixin {
public:
    QString ForbiddenSubString() const override { return m_forbidden; }
    void setForbiddenSubString(const QString& value) override { m_forbidden = value; }
    int Comparison() const override { return m_comparison; }
    void setComparison(int value) override { m_comparison = value; }

protected:
    const char* className() const override { return "CSubstringMistake"; }
    bool passes(const QString& text) override;

private:
    QString m_forbidden;
    int m_comparison = 1;
};
