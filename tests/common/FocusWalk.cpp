#include "FocusWalk.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <utility>

namespace FocusWalk {

namespace {

// Two pixels either way are the same place: layouts round.
constexpr int kSlack = 2;
// A button this close to a box belongs to it.
constexpr int kTouching = 10;

void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

QRect rectIn(const QWidget* window, const QWidget* w)
{
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// The control a focused part stands for: a combo box for its own line edit.
QWidget* controlOf(QWidget* w)
{
    if (auto* combo = qobject_cast<QComboBox*>(w ? w->parentWidget() : nullptr); combo && combo->lineEdit() == w)
        return combo;
    return w;
}

enum class Kind { Box, Button, Link, List, View, Other };

bool isBox(const QWidget* w)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(w))
        return !line->isReadOnly();
    if (const auto* combo = qobject_cast<const QComboBox*>(w))
        return combo->isEditable();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w))
        return !plain->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(w))
        return !text->isReadOnly();
    return qobject_cast<const QAbstractSpinBox*>(w) != nullptr;
}

Kind kindOf(const QWidget* w)
{
    if (isBox(w))
        return Kind::Box;
    // A list to choose from is a button of many answers.
    if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w))
        return Kind::Button;
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->text().contains(QLatin1String("<a ")) ? Kind::Link : Kind::Other;
    if (qobject_cast<const QAbstractItemView*>(w))
        return Kind::List;
    if (qobject_cast<const QAbstractScrollArea*>(w))
        return Kind::View;
    return Kind::Other;
}

bool isButton(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) != nullptr;
}

// Whether the key, pressed at the focused widget, was used before it reached the window.
class KeyWatch : public QObject {
public:
    explicit KeyWatch(QWidget* window) : m_window(window) { window->installEventFilter(this); }
    ~KeyWatch() override
    {
        if (m_window)
            m_window->removeEventFilter(this);
    }
    bool reachedWindow = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::KeyPress) {
            reachedWindow = true;
            // Used by nobody: it goes no further (no default button pressed by a probe).
            return true;
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
};

bool keyUsedAt(QWidget* window, QWidget* w, Qt::Key key)
{
    KeyWatch watch(window);
    QTest::keyClick(w, key);
    settle();
    return !watch.reachedWindow;
}

bool rowsOverlap(const QRect& a, const QRect& b)
{
    return std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) > kSlack;
}

bool below(const QRect& before, const QRect& next)
{
    return next.top() > before.center().y() && !rowsOverlap(before, next);
}

bool rightOnRow(const QRect& before, const QRect& next)
{
    return rowsOverlap(before, next) && next.left() >= before.right() - kSlack;
}

// The grid that lays the widget out and its row there; -1 for none.
std::pair<const QGridLayout*, int> gridRow(const QWidget* w)
{
    const QWidget* parent = w ? w->parentWidget() : nullptr;
    if (!parent)
        return {nullptr, -1};
    for (const QGridLayout* grid : parent->findChildren<QGridLayout*>()) {
        const int index = grid->indexOf(w);
        if (index < 0)
            continue;
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        return {grid, row};
    }
    return {nullptr, -1};
}

// Two stops on one row of one grid.
bool sameGridRow(const QWidget* a, const QWidget* b)
{
    const auto rowOfA = gridRow(a);
    return rowOfA.first && rowOfA == gridRow(b);
}

bool touching(const QRect& box, const QRect& button)
{
    return box.adjusted(-kTouching, -kTouching, kTouching, kTouching).intersects(button);
}

} // namespace

QString describe(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("(gone)");
    const QRect r = rectIn(widget->window(), widget);
    QString text = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        text += QLatin1Char(' ') + widget->objectName();
    else if (widget->parentWidget() && !widget->parentWidget()->objectName().isEmpty())
        text += QStringLiteral(" in ") + widget->parentWidget()->objectName();
    return text + QStringLiteral(" (%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString describe(const std::vector<Stop>& stops)
{
    QStringList lines;
    for (const Stop& stop : stops)
        lines << describe(stop.widget);
    return lines.join(QLatin1Char('\n'));
}

void activate(QWidget* window)
{
    window->show();
    window->raise();
    QApplication::setActiveWindow(window);
    window->activateWindow();
    settle();
}

std::vector<Stop> tabChain(QWidget* window, int limit)
{
    std::vector<Stop> chain;
    QWidget* first = controlOf(QApplication::focusWidget());
    if (!first || first->window() != window)
        return chain;
    chain.push_back({first, rectIn(window, first)});
    int stuck = 0;
    for (int i = 0; i < limit; ++i) {
        QWidget* from = QApplication::focusWidget();
        if (!from)
            break;
        QTest::keyClick(from, Qt::Key_Tab);
        settle();
        QWidget* now = controlOf(QApplication::focusWidget());
        if (!now || now == first)
            break;
        stuck = now == chain.back().widget ? stuck + 1 : 0;
        if (stuck >= 3)
            break;
        chain.push_back({now, rectIn(window, now)});
    }
    return chain;
}

std::vector<Stop> startingIn(const std::vector<Stop>& chain, const QWidget* scope)
{
    const auto in = [scope](const Stop& s) { return s.widget && scope->isAncestorOf(s.widget); };
    for (size_t i = 0; i < chain.size(); ++i) {
        const Stop& before = chain[(i + chain.size() - 1) % chain.size()];
        if (in(chain[i]) && !in(before)) {
            std::vector<Stop> turned(chain.begin() + long(i), chain.end());
            turned.insert(turned.end(), chain.begin(), chain.begin() + long(i));
            return turned;
        }
    }
    // Nothing inside: from the stop that reads first.
    const auto first = std::min_element(chain.begin(), chain.end(), [](const Stop& a, const Stop& b) {
        return std::pair(a.rect.top(), a.rect.left()) < std::pair(b.rect.top(), b.rect.left());
    });
    if (first == chain.end())
        return chain;
    std::vector<Stop> turned(first, chain.end());
    turned.insert(turned.end(), chain.begin(), first);
    return turned;
}

std::vector<Stop> inside(const std::vector<Stop>& chain, const QWidget* scope)
{
    std::vector<Stop> stops;
    for (const Stop& stop : chain)
        if (stop.widget && scope->isAncestorOf(stop.widget))
            stops.push_back(stop);
    return stops;
}

QStringList readingOrderFaults(const std::vector<Stop>& stops)
{
    QStringList faults;
    if (stops.empty())
        return faults;
    // What the next stop is judged from, and where the present column began.
    QRect from = stops[0].rect;
    bool fromBox = isBox(stops[0].widget);
    bool ownButton = false;
    size_t columnStart = 0;
    // A stop above the one before starts a new column when it lies right of
    // every stop of the present column beside or below its top, and on a row
    // of a grid with none of them: a grid is read across, row by row.
    const auto startsColumn = [&](size_t at) {
        const QRect r = stops[at].rect;
        for (size_t k = columnStart; k < at; ++k) {
            const QRect& s = stops[k].rect;
            if ((s.bottom() > r.top() && s.right() > r.left() + kSlack)
                || sameGridRow(stops[k].widget, stops[at].widget))
                return false;
        }
        return true;
    };
    for (size_t i = 1; i < stops.size(); ++i) {
        const Stop& before = stops[i - 1];
        const Stop& next = stops[i];
        const QRect r = next.rect;
        if (fromBox && isButton(next.widget) && touching(from, r)) {
            // The box's own button: the stop after it is judged from the box.
            fromBox = false;
            ownButton = true;
            continue;
        }
        if (!ownButton && isButton(before.widget) && isBox(next.widget) && touching(before.rect, r)
            && !rightOnRow(before.rect, r))
            faults << QStringLiteral("%1 comes before its box %2").arg(describe(before.widget), describe(next.widget));
        ownButton = false;
        if (!below(from, r) && !rightOnRow(from, r)) {
            if (startsColumn(i))
                columnStart = i;
            else
                faults << QStringLiteral("after %1 comes %2").arg(describe(before.widget), describe(next.widget));
        }
        from = r;
        fromBox = isBox(next.widget);
    }
    return faults;
}

QStringList hiddenFocusFaults(QWidget* window, const std::vector<Stop>& stops)
{
    QStringList faults;
    const auto shotWithFocusOn = [window](QWidget* w) {
        if (w)
            w->setFocus(Qt::TabFocusReason);
        else
            window->setFocus(Qt::OtherFocusReason);
        settle();
        return window->grab().toImage();
    };
    for (size_t i = 0; i < stops.size(); ++i) {
        QWidget* w = stops[i].widget;
        if (!w)
            continue;
        QWidget* other = stops.size() > 1 ? stops[i == 0 ? 1 : i - 1].widget.data() : nullptr;
        const QImage focused = shotWithFocusOn(w);
        const QImage elsewhere = shotWithFocusOn(other);
        const QRect r = rectIn(window, w);
        const qreal ratio = focused.devicePixelRatio();
        const QRect pixels(QPoint(int(r.x() * ratio), int(r.y() * ratio)), r.size() * ratio);
        if (focused.copy(pixels) == elsewhere.copy(pixels))
            faults << QStringLiteral("no focus shows on %1").arg(describe(w));
    }
    return faults;
}

QStringList lostKeyFaults(QWidget* window, const std::vector<Stop>& stops)
{
    QStringList faults;
    for (const Stop& stop : stops) {
        QWidget* w = stop.widget;
        if (!w)
            continue;
        w->setFocus(Qt::TabFocusReason);
        settle();
        switch (kindOf(w)) {
        case Kind::Box: {
            const QString before = textOf(w);
            const bool multiLine = qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w);
            QTest::keyClick(w, Qt::Key_End, multiLine ? Qt::ControlModifier : Qt::NoModifier);
            bool took = false;
            for (char c : {'x', '5'}) {
                QTest::keyClick(w, c);
                settle();
                if (textOf(w) != before) {
                    took = true;
                    break;
                }
            }
            if (!took) {
                faults << QStringLiteral("typing is lost in %1").arg(describe(w));
                break;
            }
            // A list's completion shown after the key goes with the first Backspace.
            for (int k = 0; k < 2 && textOf(w) != before; ++k) {
                QTest::keyClick(w, Qt::Key_Backspace);
                settle();
            }
            if (textOf(w) != before)
                faults << QStringLiteral("Backspace does not take back a typed key in %1").arg(describe(w));
            break;
        }
        case Kind::Button:
            break;
        case Kind::Link:
            if (!keyUsedAt(window, w, Qt::Key_Return))
                faults << QStringLiteral("Return does nothing on the link %1").arg(describe(w));
            break;
        case Kind::List:
            if (!keyUsedAt(window, w, Qt::Key_Down))
                faults << QStringLiteral("Down does nothing in the list %1").arg(describe(w));
            break;
        case Kind::View: {
            const auto* area = qobject_cast<QAbstractScrollArea*>(w);
            if (area->verticalScrollBar()->maximum() <= 0 && area->horizontalScrollBar()->maximum() <= 0)
                faults << QStringLiteral("%1 takes the focus with nothing to scroll or type in").arg(describe(w));
            break;
        }
        case Kind::Other:
            if (!keyUsedAt(window, w, Qt::Key_Return) && !keyUsedAt(window, w, Qt::Key_Space))
                faults << QStringLiteral("%1 takes the focus and drops what is typed").arg(describe(w));
            break;
        }
    }
    return faults;
}

QString keyOf(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("(gone)");
    QStringList path;
    for (const QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget())
        if (!w->objectName().isEmpty())
            path.prepend(w->objectName());
    QString key = QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ')
        + path.join(QLatin1Char('/'));
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget); button && !button->text().isEmpty())
        key += QStringLiteral(" \"") + button->text() + QLatin1Char('"');
    return key;
}

bool visitModalOpenedBy(QAbstractButton* opener, const Visit& visit)
{
    bool opened = false;
    QTimer::singleShot(0, [&opened, visit] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        opened = true;
        activate(dialog);
        visit(tabChain(dialog));
        if (dialog->isVisible())
            dialog->reject();
    });
    opener->click();
    settle();
    return opened;
}

QStringList returnPressFaults(const std::function<void(const Visit&)>& open, QStringList* openers)
{
    QStringList faults;
    QStringList keys;
    open([&keys](const std::vector<Stop>& chain) {
        for (const Stop& stop : chain)
            if (qobject_cast<QPushButton*>(stop.widget) || qobject_cast<QToolButton*>(stop.widget))
                keys << keyOf(stop.widget);
    });
    if (keys.isEmpty())
        faults << QStringLiteral("no button to press");
    for (const QString& key : keys) {
        bool visited = false;
        open([&](const std::vector<Stop>& chain) {
            visited = true;
            const auto stop = std::find_if(chain.begin(), chain.end(),
                                           [&key](const Stop& s) { return s.widget && keyOf(s.widget) == key; });
            auto* button = stop == chain.end() ? nullptr : qobject_cast<QAbstractButton*>(stop->widget.data());
            if (!button) {
                faults << QStringLiteral("%1 is no stop when the window is opened again").arg(key);
                return;
            }
            QWidget* window = button->window();
            // Every press in the window, named in the order they came.
            QStringList pressed;
            QObject listener;
            for (QAbstractButton* any : window->findChildren<QAbstractButton*>())
                QObject::connect(any, &QAbstractButton::clicked, &listener,
                                 [&pressed, name = keyOf(any)] { pressed << name; });
            // What the press opens is closed again: the walk goes on in this window.
            bool openedDialog = false;
            QTimer closer;
            closer.setInterval(20);
            QObject::connect(&closer, &QTimer::timeout, &listener, [&openedDialog, window] {
                if (QWidget* popup = QApplication::activePopupWidget())
                    popup->close();
                QWidget* modal = QApplication::activeModalWidget();
                if (modal && modal != window) {
                    openedDialog = true;
                    if (auto* dialog = qobject_cast<QDialog*>(modal))
                        dialog->reject();
                    else
                        modal->close();
                }
            });
            closer.start();
            button->setFocus(Qt::TabFocusReason);
            settle();
            QPointer<QAbstractButton> alive(button);
            QTest::keyPress(button, Qt::Key_Return);
            if (alive)
                QTest::keyRelease(alive, Qt::Key_Return);
            settle();
            closer.stop();
            if (pressed != QStringList{key})
                faults << QStringLiteral("Return on %1 pressed %2")
                              .arg(key, pressed.isEmpty() ? QStringLiteral("nothing") : pressed.join(QStringLiteral(", ")));
            if (openedDialog && openers)
                *openers << key;
        });
        if (!visited)
            faults << QStringLiteral("the window did not open again to press %1").arg(key);
    }
    return faults;
}

QStringList returnPressFaultsWithDialogs(const std::function<void(const Visit&)>& open)
{
    QStringList openers;
    QStringList faults = returnPressFaults(open, &openers);
    for (const QString& opener : openers) {
        const auto openDialog = [&](const Visit& visit) {
            open([&](const std::vector<Stop>& chain) {
                for (const Stop& stop : chain)
                    if (keyOf(stop.widget) == opener)
                        visitModalOpenedBy(qobject_cast<QAbstractButton*>(stop.widget.data()), visit);
            });
        };
        openDialog([&](const std::vector<Stop>& chain) {
            for (const QString& fault : readingOrderFaults(chain))
                faults << QStringLiteral("the dialog of %1: %2").arg(opener, fault);
        });
        for (const QString& fault : returnPressFaults(openDialog))
            faults << QStringLiteral("the dialog of %1: %2").arg(opener, fault);
    }
    return faults;
}

QString textOf(const QWidget* box)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(box))
        return combo->currentText();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(box))
        return plain->toPlainText();
    if (const auto* text = qobject_cast<const QTextEdit*>(box))
        return text->toPlainText();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(box))
        return spin->text();
    return {};
}

} // namespace FocusWalk
