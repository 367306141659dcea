#pragma once

#include <QString>

class CPrinterTarget;

// A watermark holder that keeps its target and text and prints nothing.
class CWatermarkPrinter {
public:
    void Create(CPrinterTarget* target, const QString& text)
    {
        m_target = target;
        m_text = text;
    }
    void PrintWatermark() {}

    CPrinterTarget* Target() const { return m_target; }
    QString Text() const { return m_text; }

private:
    CPrinterTarget* m_target = nullptr;
    QString m_text;
};
