#pragma once

#include <QString>

// The body of a message: the plain text, the HTML and which of them go out
// (1 plain text, 3 both, 4 HTML; 0 not set).
struct CEmailBody {
    QString AsciiBody;
    QString HtmlBody;
    qint32 ContentType = 0;
};
