/*
 * Builds a hidden window whose word-processor control is its child, gets its page set-up from
 * initText and is deleted with it.
 */
#include "wordproc/CTxText.h"

#include "wordproc/GTxText.h"
#include "wordproc/TxTextControl.h"

CTxText::CTxText(QWidget* parent) : QWidget(parent), m_control(new TxTextControl(this))
{
    setWindowTitle(QStringLiteral("CTxText"));
    resize(604, 424);   // 9060 x 6360 twips
    m_control->setObjectName(QStringLiteral("TextControl"));
    m_control->resize(565, 381);
    GTxText::initText(m_control);
    hide();
}

CTxText::~CTxText() = default;
