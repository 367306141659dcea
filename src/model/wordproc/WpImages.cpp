#include "model/wordproc/WpImages.h"

#include <QBuffer>
#include <QPixmap>
#include <QTextDocument>
#include <QUrl>
#include <QVariant>

namespace WpImages {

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

} // namespace WpImages
