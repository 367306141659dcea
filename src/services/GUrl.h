#pragma once

#include <QString>

class QWidget;

// Opening addresses with the desktop.
namespace GUrl {

// Opens a web or mail address ("\" read as "/") with the desktop's program for it and
// returns the shell-style answer: above 32 when it was handed over. Only http, https and
// mailto addresses are opened; anything else is refused and reported, and gives 0.
qint32 RunUrl(const QString& url, QWidget* window = nullptr);

} // namespace GUrl
