#pragma once

#include "wizard/CLeafMistake.h"
#include "wizard/ITextSizeMixIn.h"

// Fails a text of TextSize characters or fewer once trimmed.
class CShortText : public CLeafMistake, public ITextSizeMixIn {
public:
    void setTextSize(int value) override { m_textSize = value; }
    int TextSize() const override { return m_textSize; }

protected:
    const char* className() const override { return "CShortText"; }
    bool passes(const QString& text) override;

private:
    int m_textSize = 0;
};
