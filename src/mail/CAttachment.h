#pragma once

#include <QString>

// A file to attach and the title shown for it ("" when not set). A document that
// could not be written has no path and says why in Failure.
struct CAttachment {
    QString Path;
    QString Title;
    QString Failure = {};
};
