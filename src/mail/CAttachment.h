#pragma once

#include <QString>

// A file to attach and the title shown for it ("" when not set).
struct CAttachment {
    QString Path;
    QString Title;
};
