#pragma once

#include <QPointer>
#include <QWidget>

// A frame drawn over whichever control inside a window has the keyboard focus,
// so every Tab stop shows where it is, also the controls whose own look shows no
// focus (links, flat navigator buttons, option buttons). It never takes the focus
// or a click.
class CFocusFrame : public QWidget {
    Q_OBJECT
public:
    explicit CFocusFrame(QWidget* window);

    // The control the frame is drawn over; none while the focus is elsewhere.
    QWidget* target() const { return m_target; }
    // The first control of a page to type in or choose from (else its first Tab
    // stop), in its Tab order; none when nothing on it takes the focus.
    static QWidget* firstField(QWidget* page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow(QWidget* focused);
    void place();

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_target;
};
