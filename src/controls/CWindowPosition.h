#pragma once

#include <QtGlobal>

class QWidget;

// A saved window placement: state (0 normal, 1 minimised, 2 maximised) and the
// window's left, top, width and height in twips. A new one is maximised at 0, 0.
class CWindowPosition {
public:
    // Takes the state and placement from the window.
    void getPos(const QWidget* rWindow);
    // Gives the window the state; only a normal state also moves and sizes it. A failure
    // is shown in a message box of its own.
    void setPos(QWidget* rWindow) const;

    qint32 WindowState() const { return m_windowState; }
    void setWindowState(qint32 value) { m_windowState = value; }
    float Left() const { return m_left; }
    void setLeft(float value) { m_left = value; }
    float Top() const { return m_top; }
    void setTop(float value) { m_top = value; }
    float Width() const { return m_width; }
    void setWidth(float value) { m_width = value; }
    float Height() const { return m_height; }
    void setHeight(float value) { m_height = value; }

private:
    qint32 m_windowState = 2;
    float m_left = 0;
    float m_top = 0;
    float m_width = 0;
    float m_height = 0;
};
