#pragma once

#include <QString>

class QPainter;

// A rectangle in pixels that painters share and move on.
class CRectangle {
public:
    CRectangle() = default;
    CRectangle(int left, int top, int right, int bottom);

    int Left() const { return m_left; }
    int Right() const { return m_right; }
    int Top() const { return m_top; }
    int Bottom() const { return m_bottom; }
    void setLeft(int value) { m_left = value; }
    void setRight(int value) { m_right = value; }
    void setTop(int value) { m_top = value; }
    void setBottom(int value) { m_bottom = value; }

    // Draws the first Count characters (all when Count < 0) from the top left corner,
    // breaking lines only at line breaks; returns the height of what was drawn. wFormat 0
    // is the only layout used.
    int drawString(QPainter* hDC, const QString& text, int Count, int wFormat);
    // Draws a rectangle from (Left, Top) to (Right, lHeight) with the painter's pen and
    // brush; the pen's stroke stays inside it.
    bool draw(QPainter* hDC, int lHeight);

private:
    int m_left = 0;
    int m_top = 0;
    int m_right = 0;
    int m_bottom = 0;
};
