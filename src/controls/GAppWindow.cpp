#include "controls/GAppWindow.h"

#include "controls/CWindowPosition.h"
#include "controls/GUnits.h"
#include "core/registry/RegistryStore.h"
#include "services/CRegistry.h"
#include "services/GApp.h"

#include <QWidget>

namespace GApp {

CWindowPosition readWindowPosition()
{
    CWindowPosition pos;
    try {
        CRegistry reg;
        if (!reg.OpenKey(RegistryRootKey()))
            return pos;
        pos.setWindowState(reg.ReadLong(QStringLiteral("mainWindowState")));
        pos.setHeight(reg.ReadLong(QStringLiteral("mainHeight")));
        pos.setLeft(reg.ReadLong(QStringLiteral("mainLeft")));
        pos.setTop(reg.ReadLong(QStringLiteral("mainTop")));
        pos.setWidth(reg.ReadLong(QStringLiteral("mainWidth")));
        if (!reg.ValueExists(RegistryRootKey(), QStringLiteral("mainWindowState"), HKEY_CURRENT_USER)
            || pos.WindowState() == 1)
            pos.setWindowState(2);
    } catch (...) {
    }
    return pos;
}

void saveWindowPosition(QWidget* window)
{
    try {
        if (!window)
            return;
        CRegistry reg;
        if (!reg.OpenKey(RegistryRootKey()))
            return;
        const Qt::WindowStates st = window->windowState();
        const qint32 state = st.testFlag(Qt::WindowMinimized) ? 1 : st.testFlag(Qt::WindowMaximized) ? 2 : 0;
        reg.WriteLong(QStringLiteral("mainWindowState"), state);
        reg.WriteLong(QStringLiteral("mainLeft"), GUnits::toTwipsX(window->x(), window));
        reg.WriteLong(QStringLiteral("mainTop"), GUnits::toTwipsY(window->y(), window));
        reg.WriteLong(QStringLiteral("mainWidth"), GUnits::toTwipsX(window->width(), window));
        reg.WriteLong(QStringLiteral("mainHeight"), GUnits::toTwipsY(window->height(), window));
    } catch (...) {
    }
}

} // namespace GApp
