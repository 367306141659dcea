#include "model/wordproc/WpImages.h"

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

} // namespace WpImages
