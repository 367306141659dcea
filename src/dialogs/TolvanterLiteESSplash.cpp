/*
 * Passes CSplash a Design of its own, in which the fade timer runs from construction, although its
 * ticks have no effect until Load has shown the window.
 */
#include "dialogs/TolvanterLiteESSplash.h"

#include "dialogs/GDialogLook.h"

TolvanterLiteESSplash::TolvanterLiteESSplash(QWidget* parent)
    : CSplash(design(), parent)
{
}

CSplash::Design TolvanterLiteESSplash::design()
{
    Design d;
    d.name = QStringLiteral("TolvanterLiteESSplash");
    d.copyright = {QRect(4800, 3780, 2835, 375), QColor(0x40, 0x40, 0x40),
                   GDialogLook::font(QStringLiteral("Arial"), 8.25), Qt::AlignHCenter | Qt::AlignTop};
    d.warning = {QRect(240, 2940, 3255, 675), Qt::white, GDialogLook::font(QStringLiteral("Arial"), 8.25),
                 Qt::AlignLeft | Qt::AlignTop, true};
    d.version = {QRect(4680, 240, 2655, 195), Qt::black, GDialogLook::font(QStringLiteral("Arial"), 9.75)};
    // The opacity runs 0, 100, 200, 255, so the fade takes three ticks instead of seven.
    d.step = 100;
    d.lastStepBelow = 156;
    d.timerFromStart = true;
    d.repaintAfterShow = false;
    d.yieldOnUnload = true;
    return d;
}
