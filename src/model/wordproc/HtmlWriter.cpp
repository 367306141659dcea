/*
 * Turns a document into a web page with its pictures as PNG data, or into a mail body. Both ways
 * work on a clone, so the caller's document keeps its formats, and both run the symbol step on it
 * before HtmlMarkup writes the markup. For a page, every picture that can be read is first renamed
 * to its relative address, because the markup repeats the names it finds. Nothing touches the disk
 * until the finished page is saved, pictures first.
 */
#include "model/wordproc/HtmlWriter.h"

#include "model/wordproc/HtmlMarkup.h"
#include "model/wordproc/WpDocument.h"
#include "model/wordproc/WpImages.h"
#include "model/wordproc/WpSymbolFont.h"
#include "core/GSafeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <memory>

namespace HtmlWriter {

namespace {

// Percent-encoding gives plain ASCII, so reading it as Latin-1 loses nothing: "é" becomes
// "%C3%A9".
QString encoded(const QString& part)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(part));
}

// Through the one safe writer: a full disk leaves no short page or picture behind,
// and a stopped run's new file in the person's folder is finished or removed at the next start.
bool saveBytes(const QString& path, const QByteArray& bytes, QString* error)
{
    if (GSafeFile::writeRecorded(path, bytes))
        return true;
    if (error)
        *error = GSafeFile::lastReason();
    return false;
}

} // namespace

Page page(const QTextDocument* doc, const QString& folder, const QString& pictureName)
{
    Page result;
    const std::unique_ptr<QTextDocument> copy = WpDocument::cloned(doc);
    WpSymbolFont::toUnicode(copy.get());
    // One file per different picture, however often it shows.
    QHash<QString, QString> addresses;
    // Keyed by the PNG bytes, so two names with equal pictures share one file; the map above
    // spares a name already seen a second encoding.
    QHash<QByteArray, QString> addressesOfPictures;
    struct Change {
        int position;
        int length;
        QTextImageFormat format;
    };
    std::vector<Change> changes;
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            QString address = addresses.value(format.name());
            if (address.isEmpty()) {
                const QImage image = WpImages::imageOf(doc, format.name());
                // A picture that cannot be read gets no file and keeps its name in the page.
                if (image.isNull())
                    continue;
                const QByteArray png = WpImages::png(image);
                address = addressesOfPictures.value(png);
                if (address.isEmpty()) {
                    // The list's size before the push gives the number: "pic%1.png" makes
                    // pic1.png, then pic2.png. A pattern without a place marker would name all
                    // files alike.
                    const QString file = pictureName.arg(result.pictures.size() + 1);
                    result.pictures.push_back({file, png});
                    // The parts are encoded apart because encoding the joined path would turn its
                    // slash into "%2F". The picture's own file name stays unencoded for the disk.
                    address = encoded(folder) + QLatin1Char('/') + encoded(file);
                    addressesOfPictures.insert(png, address);
                }
                addresses.insert(format.name(), address);
            }
            format.setName(address);
            changes.push_back({fragment.position(), fragment.length(), format});
        }
    }
    // Set after the walk: a new format splits and joins the fragments.
    QTextCursor cursor(copy.get());
    // Positions taken during the walk still hold, since a new character format moves no text.
    for (const Change& c : changes) {
        cursor.setPosition(c.position);
        cursor.setPosition(c.position + c.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(c.format);
    }
    result.html = HtmlMarkup::write(copy.get());
    return result;
}

QString mailBody(const QTextDocument* doc)
{
    const std::unique_ptr<QTextDocument> copy = WpDocument::cloned(doc);
    WpSymbolFont::toUnicode(copy.get());
    return HtmlMarkup::writeForMail(copy.get());
}

// The first failure ends the work, so no page is written that names a picture this run could not
// save.
bool writeFiles(const QTextDocument* doc, const QString& path, const QString& folder, const QString& pictureName,
                QString* error)
{
    const Page written = page(doc, folder, pictureName);
    const QDir beside = QFileInfo(path).absoluteDir();
    if (!written.pictures.empty()) {
        // Also succeeds when the folder is already there, so saving again writes into the same
        // one.
        if (!beside.mkpath(folder)) {
            if (error)
                *error = QDir::toNativeSeparators(beside.filePath(folder));
            return false;
        }
        const QDir pictures(beside.filePath(folder));
        for (const Picture& p : written.pictures)
            if (!saveBytes(pictures.filePath(p.fileName), p.png, error))
                return false;
    }
    return saveBytes(path, written.html.toUtf8(), error);
}

} // namespace HtmlWriter
