#pragma once

#include "printing/CPrinterTarget.h"
#include "printing/IWatermarkPrinter.h"

#include <QString>

// A light grey text across the page, 40 % of the way down the printable area.
class CWatermarkText : public IWatermarkPrinter {
public:
    // The printer (an IDrawDevice*) and the text.
    void Create(const QVariantList& parameters) override;
    void PrintWatermark() override;

private:
    IDrawDevice* m_printer = nullptr;
    CPrinterTarget m_target;
    QString m_text;
};
