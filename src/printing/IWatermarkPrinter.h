#pragma once

#include <QMetaType>
#include <QVariantList>

class IDrawDevice;

// Draws a mark on each printed page of a document, after the page's text and
// before the printer moves on.
class IWatermarkPrinter {
public:
    virtual ~IWatermarkPrinter() = default;
    virtual void PrintWatermark() = 0;
    // The values' meaning belongs to the implementation.
    virtual void Create(const QVariantList& parameters) = 0;
};

// The printer travels in the parameter lists as a plain pointer.
Q_DECLARE_OPAQUE_POINTER(IDrawDevice*)
Q_DECLARE_METATYPE(IDrawDevice*)

// The watermark that prints nothing.
class CWatermarkNUll : public IWatermarkPrinter {
public:
    void PrintWatermark() override {}
    void Create(const QVariantList&) override {}
};
