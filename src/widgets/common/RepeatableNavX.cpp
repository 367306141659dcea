#include "widgets/common/RepeatableNavX.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolButton>
#include <QResizeEvent>
#include <algorithm>
#include <QVBoxLayout>

namespace {

// The how-to link: one Tab stop, framed while it has the focus, followed with
// Return, Enter or Space as with a click. (A label's own keyboard links take
// two stops, the first showing nothing.)
class HowToLink : public QLabel {
public:
    explicit HowToLink(QWidget* parent) : QLabel(parent)
    {
        setTextFormat(Qt::RichText);
        setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        setFocusPolicy(Qt::NoFocus);
    }

    void setLink(const QString& shown)
    {
        setText(shown.isEmpty() ? QString()
                                : QStringLiteral("<a href=\"howto\">") + shown.toHtmlEscaped()
                                      + QStringLiteral("</a>"));
        // Without a link there is nothing to go to.
        setFocusPolicy(shown.isEmpty() ? Qt::NoFocus : Qt::StrongFocus);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (event->modifiers() & ~Qt::KeypadModifier)
                break;
            event->accept();
            emit linkActivated(QStringLiteral("howto"));
            return;
        default:
            break;
        }
        QLabel::keyPressEvent(event);
    }

    void paintEvent(QPaintEvent* event) override
    {
        QLabel::paintEvent(event);
        if (!hasFocus())
            return;
        QPainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.backgroundColor = palette().color(backgroundRole());
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }

    void focusInEvent(QFocusEvent* event) override
    {
        QLabel::focusInEvent(event);
        update();
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        QLabel::focusOutEvent(event);
        update();
    }
};

const char* const kIcons[] = {"go-first", "go-previous", "go-next", "go-last", "list-add", "list-remove"};
// Where the desktop has no icon theme, the style's own pictures.
const QStyle::StandardPixmap kFallbacks[] = {QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSeekBackward,
                                             QStyle::SP_MediaSeekForward,  QStyle::SP_MediaSkipForward,
                                             QStyle::SP_FileDialogNewFolder, QStyle::SP_DialogDiscardButton};
const char* const kNames[] = {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast", "cmdNew", "cmdDelete"};

// The picture with a faint form for a disabled button: a flat theme picture is
// grey already, and the style's own greying alone leaves it looking the same.
QIcon withFaintDisabledForm(const QIcon& icon)
{
    QIcon out;
    for (int size : {16, 22, 24, 32}) {
        const QPixmap normal = icon.pixmap(QSize(size, size), QIcon::Normal);
        if (normal.isNull())
            continue;
        out.addPixmap(normal, QIcon::Normal);
        QPixmap faint(normal.size());
        faint.setDevicePixelRatio(normal.devicePixelRatio());
        faint.fill(Qt::transparent);
        QPainter painter(&faint);
        painter.setOpacity(0.25);
        painter.drawPixmap(0, 0, icon.pixmap(QSize(size, size), QIcon::Disabled));
        painter.end();
        out.addPixmap(faint, QIcon::Disabled);
    }
    return out.isNull() ? icon : out;
}

} // namespace

RepeatableNavX::RepeatableNavX(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RepeatableNavX"));
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 2, 0, 2);
    rows->setSpacing(2);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    rows->addLayout(buttons);
    m_rows = rows;
    m_buttonRow = buttons;

    for (int i = 0; i < 6; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(kNames[i]));
        b->setIcon(withFaintDisabledForm(
            QIcon::fromTheme(QString::fromLatin1(kIcons[i]), style()->standardIcon(kFallbacks[i]))));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::TabFocus);
        // The moves show their picture only; New and Delete also their caption.
        b->setToolButtonStyle(i >= New ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
        m_buttons[i] = b;
    }
    m_positionLabel = new QLabel(this);
    m_positionLabel->setObjectName(QStringLiteral("lblPosition"));
    m_positionLabel->setAlignment(Qt::AlignCenter);
    m_positionLabel->setMinimumWidth(48);

    buttons->addWidget(m_buttons[First]);
    buttons->addWidget(m_buttons[Previous]);
    buttons->addWidget(m_positionLabel);
    buttons->addWidget(m_buttons[Next]);
    buttons->addWidget(m_buttons[Last]);
    buttons->addSpacing(8);
    buttons->addWidget(m_buttons[New]);
    buttons->addWidget(m_buttons[Delete]);
    buttons->addStretch(1);

    auto* texts = new QHBoxLayout;
    rows->addLayout(texts);
    m_textRow = texts;
    m_further = new QLabel(this);
    m_further->setObjectName(QStringLiteral("lblFurther"));
    m_howTo = new HowToLink(this);
    m_howTo->setObjectName(QStringLiteral("lblHowTo"));
    texts->addWidget(m_further);
    texts->addStretch(1);
    texts->addWidget(m_howTo);

    connect(m_buttons[First], &QToolButton::clicked, this, &RepeatableNavX::OnFirstClick);
    connect(m_buttons[Previous], &QToolButton::clicked, this, &RepeatableNavX::OnPreviousClick);
    connect(m_buttons[Next], &QToolButton::clicked, this, &RepeatableNavX::OnNextClick);
    connect(m_buttons[Last], &QToolButton::clicked, this, &RepeatableNavX::OnLastClick);
    connect(m_buttons[New], &QToolButton::clicked, this, &RepeatableNavX::OnNewClick);
    connect(m_buttons[Delete], &QToolButton::clicked, this, &RepeatableNavX::OnDeleteClick);
    connect(m_howTo, &QLabel::linkActivated, this, [this] { emit OnHowToClick(); });
    updatePositionText();
}

void RepeatableNavX::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitCaptions();
}

void RepeatableNavX::fitCaptions()
{
    showHowTo(m_howToText);
    if (!m_oneRow)
        return;
    // On one row, New and Delete keep their captions; where there is no room for
    // them the how-to link gives up letters first (its whole text in its tip), and
    // only a bar too narrow even then shows their pictures alone.
    for (Button b : {New, Delete})
        m_buttons[b]->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_buttonRow->invalidate();
    const int excess = m_buttonRow->minimumSize().width() - width();
    if (excess <= 0 || m_howToText.isEmpty())
        return;
    const QFontMetrics metrics = m_howTo->fontMetrics();
    const int room = metrics.horizontalAdvance(m_howToText) - excess - metrics.horizontalAdvance(QLatin1Char(' '));
    if (room >= metrics.horizontalAdvance(m_howToText.left(6)) + metrics.horizontalAdvance(QChar(0x2026))) {
        showHowTo(metrics.elidedText(m_howToText, Qt::ElideRight, room));
        return;
    }
    for (Button b : {New, Delete})
        m_buttons[b]->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

void RepeatableNavX::showHowTo(const QString& shown)
{
    static_cast<HowToLink*>(m_howTo)->setLink(shown);
    m_howTo->setToolTip(shown == m_howToText ? QString() : m_howToText);
}

void RepeatableNavX::setOneRow(bool oneRow)
{
    arrangeRows(oneRow);
    fitCaptions();
}

void RepeatableNavX::arrangeRows(bool oneRow)
{
    if (oneRow == m_oneRow)
        return;
    m_oneRow = oneRow;
    QHBoxLayout* from = oneRow ? m_textRow : m_buttonRow;
    QHBoxLayout* to = oneRow ? m_buttonRow : m_textRow;
    from->removeWidget(m_further);
    from->removeWidget(m_howTo);
    if (oneRow) {
        // After the stretch that ends the buttons: the texts go to the right end.
        to->addWidget(m_further);
        to->addWidget(m_howTo);
        m_rows->setContentsMargins(0, 0, 0, 0);
    } else {
        to->insertWidget(0, m_further);
        to->addWidget(m_howTo);
        m_rows->setContentsMargins(0, 2, 0, 2);
    }
}

void RepeatableNavX::setCaption(Button which, const QString& caption)
{
    m_buttons[which]->setText(caption);
    m_buttons[which]->setToolTip(caption);
    m_buttons[which]->setAccessibleName(caption);
}

QString RepeatableNavX::caption(Button which) const { return m_buttons[which]->text(); }
void RepeatableNavX::setButtonEnabled(Button which, bool enabled) { m_buttons[which]->setEnabled(enabled); }
bool RepeatableNavX::isButtonEnabled(Button which) const { return m_buttons[which]->isEnabled(); }
QToolButton* RepeatableNavX::button(Button which) const { return m_buttons[which]; }

void RepeatableNavX::setHowToText(const QString& text)
{
    m_howToText = text;
    fitCaptions();
}

QString RepeatableNavX::howToText() const { return m_howToText; }
void RepeatableNavX::setFurtherText(const QString& text) { m_further->setText(text); }
QString RepeatableNavX::furtherText() const { return m_further->text(); }

void RepeatableNavX::setOfWord(const QString& text)
{
    m_ofWord = text;
    updatePositionText();
}

QString RepeatableNavX::ofWord() const { return m_ofWord; }

void RepeatableNavX::setPosition(int position)
{
    m_position = position;
    updatePositionText();
}

void RepeatableNavX::setCount(int count)
{
    m_count = count;
    updatePositionText();
}

QString RepeatableNavX::positionText() const { return m_positionLabel->text(); }

void RepeatableNavX::setBackColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    setAutoFillBackground(true);
}

void RepeatableNavX::updatePositionText()
{
    m_positionLabel->setText(QString::number(m_position) + QLatin1Char(' ') + m_ofWord + QLatin1Char(' ')
                             + QString::number(m_count));
    // Never narrower than its text, so a long list shows "300 de 300" whole.
    const int margin = 2 * m_positionLabel->margin() + 6;
    m_positionLabel->setMinimumWidth(
        std::max(48, m_positionLabel->fontMetrics().horizontalAdvance(m_positionLabel->text()) + margin));
    fitCaptions();
}
