/*
 * Holds a line edit to m_maxSize characters at two points: the event filter stops a key before it
 * reaches a full box, and onChange cuts a text that got in another way. Both report through
 * OnSizeExceed. The cut that Create and setMaxSize make through truncateText sends no signal,
 * because the text already fits when onChange sees it.
 */
#include "wizard/CVSizeLimitedTextBox.h"

#include "core/ErrorGuard.h"
#include "wizard/ITextRestriction.h"

#include <QKeyEvent>
#include <QLineEdit>

QLineEdit* CVSizeLimitedTextBox::box() const
{
    return qobject_cast<QLineEdit*>(m_rText.data());
}

CVSizeLimitedTextBox::~CVSizeLimitedTextBox()
{
    if (m_rText)
        m_rText->removeEventFilter(this);
}

void CVSizeLimitedTextBox::Create(QLineEdit* rText, int MaxSize)
{
    guarded("CVSizeLimitedTextBox", "Create", [&] {
        if (m_rText)
            m_rText->removeEventFilter(this);
        m_rText = rText;
        m_maxSize = MaxSize;
        if (!rText)
            return;
        rText->installEventFilter(this);
        connect(rText, &QLineEdit::textChanged, this, [this] { onChange(); });
        truncateText();
    });
}

void CVSizeLimitedTextBox::setMaxSize(int value)
{
    guarded("CVSizeLimitedTextBox", "MaxSize", [&] {
        const bool smaller = value < m_maxSize;
        // Stored before the cut, since truncateText and onChange both read it.
        m_maxSize = value;
        if (smaller)
            truncateText();
    });
}

QString CVSizeLimitedTextBox::Text() const
{
    QLineEdit* text = box();
    return text ? text->text() : QString();
}

void CVSizeLimitedTextBox::setText(const QString& value)
{
    guarded("CVSizeLimitedTextBox", "Text", [&] {
        if (QLineEdit* text = box())
            text->setText(value);
    });
}

void CVSizeLimitedTextBox::truncateText()
{
    guarded("CVSizeLimitedTextBox", "truncateText", [&] {
        QLineEdit* text = box();
        if (text && text->text().size() > m_maxSize)
            text->setText(text->text().left(m_maxSize));
    });
}

bool CVSizeLimitedTextBox::eventFilter(QObject* watched, QEvent* event)
{
    QLineEdit* m_rText = box();
    if (!m_rText || watched != m_rText || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const QString key = static_cast<QKeyEvent*>(event)->text();
    // Keys without text, such as the arrows, and those bringsNoCharacter picks out pass even in a
    // full box.
    if (key.isEmpty() || bringsNoCharacter(key.at(0).unicode()))
        return false;
    return guarded("CVSizeLimitedTextBox", "m_rText_KeyPress", false, [&] {
        const QString text = m_rText->text();
        if (text.size() < m_maxSize)
            return false;
        emit OnSizeExceed(this, text);
        // True swallows the key, so the box keeps its text.
        return true;
    });
}

void CVSizeLimitedTextBox::onChange()
{
    guarded("CVSizeLimitedTextBox", "m_rText_Change", [&] {
        QLineEdit* m_rText = box();
        const QString text = m_rText ? m_rText->text() : QString();
        if (!m_rText || text.size() <= m_maxSize)
            return;
        // This enters onChange again, where the text now fits and the call returns. With a limit
        // of 4, abcdef becomes abcd in the box and the signal carries abcdef.
        m_rText->setText(text.left(m_maxSize));
        emit OnSizeExceed(this, text);
    });
}
