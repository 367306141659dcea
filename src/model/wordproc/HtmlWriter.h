#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

class QTextDocument;

// A document as a web page laid out as on paper (HtmlMarkup) that stands
// alone: its pictures are PNG files in a folder beside the page, reached by
// relative addresses, so a browser or another program shows them and no
// address names the user's own folders.
namespace HtmlWriter {

struct Picture {
    QString fileName;   // inside the pictures' folder
    QByteArray png;
};

struct Page {
    QString html;
    std::vector<Picture> pictures;
};

// The page with its pictures addressed as "<folder>/<file>" (each part
// URL-encoded), one file for each different picture; `pictureName` makes a
// file name from a picture's number (from 1).
Page page(const QTextDocument* doc, const QString& folder, const QString& pictureName);

// The document as the HTML body of an e-mail: laid out as the page above,
// with inline styles, the text's width at most (it narrows with a phone's screen)
// and no pictures (a mail carries no files beside it).
QString mailBody(const QTextDocument* doc);

// Writes the page to `path` (UTF-8) and its pictures into `folder` beside it,
// the folder made when the document has pictures. False when a file could not
// be written, with the reason in `error`.
bool writeFiles(const QTextDocument* doc, const QString& path, const QString& folder, const QString& pictureName,
                QString* error = nullptr);

} // namespace HtmlWriter
