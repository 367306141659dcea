#pragma once

#include "wizard/CLeafMistake.h"
#include "wizard/ISubstrMixin.h"

#include <optional>

// Fails a text that holds any of a set of characters. The last text and its
// verdict are kept, so an unchanged text is not searched again.
class CCharSetMistake : public CLeafMistake, public ISubstrMixin {
public:
    QString ForbiddenSubString() const override { return m_forbidden; }
    // Stored trimmed.
    void setForbiddenSubString(const QString& value) override;
    int Comparison() const override { return 0; }
    void setComparison(int) override {}

protected:
    const char* className() const override { return "CCharSetMistake"; }
    bool passes(const QString& text) override;

private:
    QString m_forbidden;
    std::optional<QString> m_lastText;
    bool m_lastVerdict = true;
};
