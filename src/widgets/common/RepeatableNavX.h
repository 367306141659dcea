#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// The record navigator bar under a repeatable section: First, Previous, Next,
// Last, New and Delete, the position and count with a word between them, a
// how-to link and a further text. It only shows and reports; whoever drives it
// decides what each button does and which are enabled.
class RepeatableNavX : public QWidget {
    Q_OBJECT
public:
    enum Button { First = 0, Previous, Next, Last, New, Delete };

    explicit RepeatableNavX(QWidget* parent = nullptr);

    void setCaption(Button which, const QString& caption);
    QString caption(Button which) const;
    void setButtonEnabled(Button which, bool enabled);
    bool isButtonEnabled(Button which) const;
    QToolButton* button(Button which) const;

    void setHowToText(const QString& text);
    QString howToText() const;
    void setFurtherText(const QString& text);
    QString furtherText() const;
    void setOfWord(const QString& text);
    QString ofWord() const;
    void setPosition(int position);
    int position() const { return m_position; }
    void setCount(int count);
    int count() const { return m_count; }
    // The text between the move buttons ("2 de 5").
    QString positionText() const;
    void setBackColor(const QColor& color);
    // A bar given the height of one row shows its texts beside the buttons.
    void setOneRow(bool oneRow);
    bool isOneRow() const { return m_oneRow; }

protected:
    void resizeEvent(QResizeEvent* event) override;

signals:
    void OnFirstClick();
    void OnPreviousClick();
    void OnNextClick();
    void OnLastClick();
    void OnNewClick();
    void OnDeleteClick();
    void OnHowToClick();
    void OnError(const QString& text);

private:
    void updatePositionText();
    void arrangeRows(bool oneRow);
    void fitCaptions();
    // The how-to link with the text shown (the whole text or a shortened one).
    void showHowTo(const QString& shown);

    QToolButton* m_buttons[6] = {};
    QLabel* m_positionLabel = nullptr;
    QLabel* m_howTo = nullptr;
    QLabel* m_further = nullptr;
    class QBoxLayout* m_rows = nullptr;
    class QHBoxLayout* m_buttonRow = nullptr;
    class QHBoxLayout* m_textRow = nullptr;
    bool m_oneRow = false;
    QString m_howToText;
    QString m_ofWord;
    int m_position = 0;
    int m_count = 0;
};
