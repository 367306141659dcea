/*
 * Shows typed markup in a rich label, copying the whole text over at each click of the button and
 * not while typing.
 */
#include "devtools/Form1.h"

#include "controls/HyperLabel.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

Form1::Form1(QWidget* parent)
    : QWidget(parent), m_hyperLabel1(new HyperLabel(this)), m_txtText1(new QPlainTextEdit(this)),
      m_cmdCommand1(new QPushButton(QStringLiteral("Command1"), this))
{
    setWindowTitle(QStringLiteral("Form1"));
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    setFont(font);
    // Long lines stay unbroken and are reached by scrolling.
    m_txtText1->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_txtText1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtText1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* layout = new QVBoxLayout(this);
    // Equal stretch shares the height between label and editor; the button, with 0, keeps its own.
    layout->addWidget(m_hyperLabel1, 1);
    layout->addWidget(m_txtText1, 1);
    layout->addWidget(m_cmdCommand1, 0, Qt::AlignLeft);
    resize(800, 600);
    connect(m_cmdCommand1, &QPushButton::clicked, this,
            [this] { m_hyperLabel1->setCaption(m_txtText1->toPlainText()); });
}
