#pragma once

#include <QPointer>
#include <QWidget>

class QComboBox;
class QFontComboBox;
class QToolButton;
class TxTextControl;

// The formatting bar bound to a word-processor control: font, size, bold,
// italic, underline and paragraph alignment of the selection, showing the
// format at the caret.
class TxButtonBar : public QWidget {
    Q_OBJECT
public:
    explicit TxButtonBar(QWidget* parent = nullptr);

    void bind(TxTextControl* control);
    TxTextControl* control() const { return m_control; }

    // Shows the format at the control's caret.
    void refresh();

private:
    QToolButton* makeButton(const char* iconName, const QString& tip, bool checkable);

    QPointer<TxTextControl> m_control;
    QFontComboBox* m_font;
    QComboBox* m_size;
    QToolButton* m_bold;
    QToolButton* m_italic;
    QToolButton* m_underline;
    QToolButton* m_alignLeft;
    QToolButton* m_alignCenter;
    QToolButton* m_alignRight;
    QToolButton* m_alignJustify;
    bool m_refreshing = false;
};
