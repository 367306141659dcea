#pragma once

#include "wizard/CLeafMistake.h"
#include "wizard/ITextSizeMixIn.h"

// Fails a text longer than TextSize characters once trimmed.
class CLongText : public CLeafMistake, public ITextSizeMixIn {
public:
    void setTextSize(int value) override { m_textSize = value; }
    int TextSize() const override { return m_textSize; }

protected:
    const char* className() const override { return "CLongText"; }
    bool passes(const QString& text) override;

private:
    int m_textSize = 0;
};
