#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>

class QTextDocument;

// The pictures a document holds as resources, named by their image formats.
namespace WpImages {

// The picture a document keeps under `name`; null when it holds none.
QImage imageOf(const QTextDocument* doc, const QString& name);
// The picture as a PNG file's bytes, as every writer stores it.
QByteArray png(const QImage& image);

// A picture as its file gave it: its bytes and the RTF words that say what they
// are ("\emfblip", "\wmetafile8\picw2000\pich1500"), kept beside the picture
// shown so that a save writes it back whole, whether or not it can be drawn.
struct Source {
    QByteArray bytes;
    QString kind;
    bool shown = true;   // false: too large, of a kind not drawn here, or damaged
    bool isNull() const { return bytes.isEmpty(); }
    // The file type its bytes are, for a copy that can carry them ("png",
    // "jpeg", "emf"); empty for the kinds only RTF holds.
    QString fileType() const;
};
void keepSource(QTextDocument* doc, const QString& name, const Source& source);
Source sourceOf(const QTextDocument* doc, const QString& name);
// What stands for a picture that cannot be drawn: a frame of its size (layout
// units) that says so.
QImage unshownFrame(const QSizeF& size);
// How many of the document's pictures cannot be drawn.
int unshownCount(const QTextDocument* doc);

} // namespace WpImages
