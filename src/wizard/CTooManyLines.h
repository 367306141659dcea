#pragma once

#include "wizard/CLeafMistake.h"

// Fails a text of more than MaxLines lines (CR LF ends a line).
class CTooManyLines : public CLeafMistake {
public:
    int MaxLines() const { return m_maxLines; }
    void setMaxLines(int value) { m_maxLines = value; }

protected:
    const char* className() const override { return "CTooManyLines"; }
    bool passes(const QString& text) override;

private:
    int m_maxLines = 0;
};
