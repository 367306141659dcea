#pragma once

#include "printing/CDrawSurface.h"

#include <QImage>
#include <QWidget>
#include <memory>

class QPainter;

// A picture box: a widget that keeps what is drawn on it in an image and shows
// that image, so drawings survive repaints. Drawing starts at its top-left corner;
// it has no unprintable margins, pages or documents.
class CPictureDevice : public QWidget, public CDrawSurface {
    Q_OBJECT
public:
    explicit CPictureDevice(QWidget* parent = nullptr);
    ~CPictureDevice() override;

    // What has been drawn so far.
    QImage image();

    bool isPrinter() const override { return false; }
    // Fills the picture with the back colour and moves the position to the corner.
    void cls() override;
    void newPage() override {}
    void endDoc() override {}
    void killDoc() override {}
    QPainter* painter() override;
    double physicalOffsetX() const override { return 0; }
    double physicalOffsetY() const override { return 0; }

protected:
    double dpiX() const override;
    double dpiY() const override;
    double areaWidth() const override;
    double areaHeight() const override;
    QPaintDevice* metricsDevice() const override;

    void paintEvent(QPaintEvent* event) override;

private:
    void endPainting();
    // The image follows the widget's size, keeping what was drawn.
    void fitImage() const;

    mutable QImage m_image;
    std::unique_ptr<QPainter> m_painter;
};
