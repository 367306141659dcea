#pragma once

#include <QString>

// The body of a message: the plain text, the HTML and which of them go out
// (1 plain text, 3 both, 4 HTML; 0 not set). A formatted body may come as the
// word processor's own text (RichBody), which keeps all its formats; it is
// shown and sent instead of the HTML.
struct CEmailBody {
    QString AsciiBody;
    QString HtmlBody;
    qint32 ContentType = 0;
    QString RichBody;
};
