#include "model/wordproc/WpImages.h"

#include "core/GString.h"

#include <QBuffer>
#include <QPainter>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>
#include <QVariant>
#include <algorithm>
#include <cmath>

namespace WpImages {

namespace {

QUrl sourceName(const QString& name) { return QUrl(QStringLiteral("wpsource:") + name); }

} // namespace

QImage imageOf(const QTextDocument* doc, const QString& name)
{
    const QVariant res = doc->resource(QTextDocument::ImageResource, QUrl(name));
    if (res.canConvert<QImage>() && !res.value<QImage>().isNull())
        return res.value<QImage>();
    if (res.canConvert<QPixmap>() && !res.value<QPixmap>().isNull())
        return res.value<QPixmap>().toImage();
    if (res.typeId() == QMetaType::QByteArray)
        return QImage::fromData(res.toByteArray());
    return QImage();
}

QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QString Source::fileType() const
{
    if (kind.startsWith(QLatin1String("\\pngblip")))
        return QStringLiteral("png");
    if (kind.startsWith(QLatin1String("\\jpegblip")))
        return QStringLiteral("jpeg");
    if (kind.startsWith(QLatin1String("\\emfblip")))
        return QStringLiteral("emf");
    return QString();
}

void keepSource(QTextDocument* doc, const QString& name, const Source& source)
{
    doc->addResource(QTextDocument::UserResource, sourceName(name),
                     QVariantList{source.bytes, source.kind, source.shown});
}

Source sourceOf(const QTextDocument* doc, const QString& name)
{
    const QVariantList kept = doc->resource(QTextDocument::UserResource, sourceName(name)).toList();
    if (kept.size() != 3)
        return Source();
    return Source{kept.at(0).toByteArray(), kept.at(1).toString(), kept.at(2).toBool()};
}

QImage unshownFrame(const QSizeF& size)
{
    // Drawn at most this wide or high and scaled to the picture's size, with
    // its sides in proportion so the words keep their shape.
    constexpr qreal kMost = 600;
    const qreal w = std::max<qreal>(1, size.width());
    const qreal h = std::max<qreal>(1, size.height());
    const qreal scale = std::min<qreal>(1, kMost / std::max(w, h));
    QImage frame(QSize(std::max(4, int(std::lround(w * scale))), std::max(4, int(std::lround(h * scale)))),
                 QImage::Format_ARGB32_Premultiplied);
    frame.fill(QColor(0xf4, 0xf4, 0xf4));
    QPainter p(&frame);
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1, Qt::DashLine));
    p.drawRect(QRectF(0.5, 0.5, frame.width() - 1.0, frame.height() - 1.0));
    QFont font = p.font();
    font.setPixelSize(std::clamp(frame.height() / 6, 4, 14));
    p.setFont(font);
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.drawText(frame.rect().adjusted(3, 3, -3, -3), Qt::AlignCenter | Qt::TextWordWrap, GString::rcString(48720));
    return frame;
}

int unshownCount(const QTextDocument* doc)
{
    int count = 0;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isImageFormat()) {
                const Source kept = sourceOf(doc, f.toImageFormat().name());
                if (!kept.isNull() && !kept.shown)
                    count += it.fragment().length();
            }
        }
    return count;
}

} // namespace WpImages
