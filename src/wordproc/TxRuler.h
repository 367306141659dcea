#pragma once

#include <QPointer>
#include <QWidget>

class TxTextControl;

// The horizontal ruler bound to a word-processor control: centimetres over the
// page's width, the margins shaded, and the indents of the paragraph at the
// caret. It follows the control's scrolling and page layout.
class TxRuler : public QWidget {
    Q_OBJECT
public:
    explicit TxRuler(QWidget* parent = nullptr);

    void bind(TxTextControl* control);
    TxTextControl* control() const { return m_control; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<TxTextControl> m_control;
};
