#pragma once

#include <QPointer>
#include <QWidget>

class QComboBox;
class QFontComboBox;
class QToolButton;
class TxTextControl;

// The formatting bar bound to a word-processor control: font, size, bold,
// italic, underline and paragraph alignment of the selection, showing the
// format at the caret. A name or size typed in its boxes reaches the text only
// on Return (or a choice from the list); Esc leaves the text as it was.
class TxButtonBar : public QWidget {
    Q_OBJECT
public:
    explicit TxButtonBar(QWidget* parent = nullptr);

    void bind(TxTextControl* control);
    TxTextControl* control() const { return m_control; }

    // Shows the format at the control's caret.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* makeButton(const char* iconName, const QString& tip, bool checkable);
    // The name or size typed in the box, given to the text; a name or size the
    // text cannot take is refused with a word and stays to be mended.
    void applyFont(const QString& typed);
    void applySize(const QString& typed);
    void refuse(QComboBox* box, const QString& why);
    // The text gets the keys again.
    void backToText();
    // Whether the person is in the box (typing there).
    bool editing(const QComboBox* box) const;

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
