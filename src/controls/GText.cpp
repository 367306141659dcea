#include "controls/GText.h"

#include "controls/GUnits.h"
#include "core/ErrorGuard.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace GText {

void StringHeightWidth(const QWidget* window, const QString& text, qint32& width, qint32& height)
{
    width = 0;
    height = 0;
    guarded("GText", "StringHeightWidth", [&] {
        const QFont font = window ? window->font() : QFont();
        const QFontMetricsF metrics(font);
        width = static_cast<qint32>(std::lround(std::ceil(metrics.horizontalAdvance(text)) * GUnits::twipsPerPixelX(window)));
        height = static_cast<qint32>(std::lround(std::ceil(metrics.height()) * GUnits::twipsPerPixelY(window)));
    });
}

void RotateText(float angle, QPainter* target, const QString& fontName, int /*pitchAndFamily*/, bool italic,
                int weight, float size, float x, float y, const QString& text)
{
    guarded("GText", "RotateText", [&] {
        if (!target)
            return;
        QFont font(fontName);
        font.setItalic(italic);
        font.setWeight(weight <= 0 ? QFont::Normal : static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
        // The pixel height that the points take on the screen, as the system's font height.
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(size * 20.0 / GUnits::twipsPerPixelY()))));
        target->save();
        target->setFont(font);
        target->translate(x, y);
        target->rotate(-angle);
        target->drawText(QPointF(0, QFontMetricsF(font).ascent()), text);
        target->restore();
    });
}

} // namespace GText
