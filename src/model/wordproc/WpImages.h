#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class QTextDocument;

// The pictures a document holds as resources, named by their image formats.
namespace WpImages {

// The picture a document keeps under `name`; null when it holds none.
QImage imageOf(const QTextDocument* doc, const QString& name);
// The picture as a PNG file's bytes, as every writer stores it.
QByteArray png(const QImage& image);

} // namespace WpImages
