// Kept apart from GIsis.cpp: the only model call that needs the window
// system, so that programs that never call it do not load Qt Gui.
#include "model/careerdata/GIsis.h"

#include "core/ErrorGuard.h"
#include "platform/isis/IsisLib.h"

#include <QClipboard>
#include <QGuiApplication>

namespace GIsis {

int dumpToClipboard(int hSpace, int shelf)
{
    constexpr int kDumpBuffer = 32767;
    return guarded("GIsis", "dumpToClipboard", 0, [&] {
        QString buffer;
        const int n = IsisRecDump(hSpace, shelf, buffer, kDumpBuffer);
        if (n > 0)
            QGuiApplication::clipboard()->setText(buffer.left(n));
        return n;
    });
}

} // namespace GIsis
