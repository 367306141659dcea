#pragma once

#include <QList>
#include <QRect>
#include <QWidget>

class QPropertyAnimation;
class QTimer;

// A small notice that slides in at the bottom right of its owner window, stays
// for its display time and hides itself. It holds items: texts in rectangles
// with their own font.
class PopupNotice : public QWidget {
    Q_OBJECT
public:
    explicit PopupNotice(QWidget* owner);

    // Animation kind (2 slides in), animation time (ms), display time (ms),
    // transparency (0 to 255) and visual theme.
    void setup(int animation, int animationMs, int showMs, int transparency, int theme);
    void removeAllItems();
    void addItem(const QRect& rect, const QString& text, const QFont& font, bool wordWrap);
    void setTheme(int theme) { m_theme = theme; }
    void setPopupSize(const QSize& size);
    // Slides in over the owner and starts the display time.
    void showNotice();

    int animationMs() const { return m_animationMs; }
    int showMs() const { return m_showMs; }
    int transparency() const { return m_transparency; }
    QStringList itemTexts() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Item {
        QRect rect;
        QString text;
        QFont font;
        bool wordWrap = false;
    };
    QPoint shownPosition() const;

    QWidget* m_owner;
    QList<Item> m_items;
    int m_animation = 2;
    int m_animationMs = 256;
    int m_showMs = 5500;
    int m_transparency = 230;
    int m_theme = 2;
    QTimer* m_hideTimer;
    QPropertyAnimation* m_slide;
};
