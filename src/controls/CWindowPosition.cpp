#include "controls/CWindowPosition.h"

#include "controls/GUnits.h"
#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "services/GPlainBox.h"

#include <QApplication>
#include <QWidget>

namespace {

void showSetPosFailure(const QWidget* window, qint32 number, const QString& description)
{
    const QString text = QStringLiteral("CWindowPosition>>setPos( ") + (window ? window->objectName() : QString())
        + QStringLiteral(")\r\n") + QString::number(number) + QStringLiteral("\r\n") + description;
    GPlainBox::show(QStringLiteral("CWindowPosition.setPos"), GPlainBox::Icon::Information, QString(), text);
}

} // namespace

void CWindowPosition::getPos(const QWidget* rWindow)
{
    guarded("CWindowPosition", "getPos", [&] {
        if (!rWindow)
            raiseError(91, QStringLiteral("CWindowPosition"), QStringLiteral("Object variable not set"));
        const Qt::WindowStates state = rWindow->windowState();
        m_windowState = state.testFlag(Qt::WindowMinimized) ? 1 : state.testFlag(Qt::WindowMaximized) ? 2 : 0;
        m_left = static_cast<float>(GUnits::toTwipsX(rWindow->x(), rWindow));
        m_top = static_cast<float>(GUnits::toTwipsY(rWindow->y(), rWindow));
        m_height = static_cast<float>(GUnits::toTwipsY(rWindow->height(), rWindow));
        m_width = static_cast<float>(GUnits::toTwipsX(rWindow->width(), rWindow));
    });
}

void CWindowPosition::setPos(QWidget* rWindow) const
{
    try {
        if (!rWindow)
            raiseError(91, QStringLiteral("CWindowPosition"), QStringLiteral("Object variable not set"));
        Qt::WindowStates state = rWindow->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
        switch (m_windowState) {
        case 0: break;
        case 1: state |= Qt::WindowMinimized; break;
        case 2: state |= Qt::WindowMaximized; break;
        default: raiseError(380, QStringLiteral("CWindowPosition"), QStringLiteral("Invalid property value"));
        }
        rWindow->setWindowState(state);
        if (m_windowState != 0)
            return;
        rWindow->move(GUnits::toPixelsX(m_left, rWindow), GUnits::toPixelsY(m_top, rWindow));
        rWindow->resize(GUnits::toPixelsX(m_width, rWindow), GUnits::toPixelsY(m_height, rWindow));
    } catch (const CException& e) {
        showSetPosFailure(rWindow, e.number(), e.description());
    } catch (const std::exception& e) {
        showSetPosFailure(rWindow, 5, QString::fromUtf8(e.what()));
    }
}
