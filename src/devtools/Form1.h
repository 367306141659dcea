#pragma once

#include <QWidget>

class HyperLabel;
class QPlainTextEdit;
class QPushButton;

// A developer's look at rich-label markup: the text typed below is shown in the
// rich label above it at the click of the button.
class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);

    HyperLabel* hyperLabel1() const { return m_hyperLabel1; }
    QPlainTextEdit* txtText1() const { return m_txtText1; }
    QPushButton* cmdCommand1() const { return m_cmdCommand1; }

private:
    HyperLabel* m_hyperLabel1;
    QPlainTextEdit* m_txtText1;
    QPushButton* m_cmdCommand1;
};
