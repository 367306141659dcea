/*
 * Lays out two captioned name boxes under each other and reports their edits and focus changes to
 * the owner. Both the caption width and the control's width feed layoutBoxes, which is the one
 * place that positions the four child widgets. Each box that loses the focus asks the owner
 * through OnValidate, and the owner's answer decides whether the focus is sent back. The name
 * getters trim what the boxes hold, and FullName is built from them.
 */
#include "wizard/USimpleName.h"

#include "controls/GUnits.h"
#include "dialogs/GDialogLook.h"
#include "wizard/CVRestrictedTextbox.h"
#include "wizard/GIsisRestrictedFields.h"
#include "wizard/ISemanticMistake.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {
// The second row starts 35 twips below the first box, which is 400 twips high.
constexpr int kSecondRowTop = 435;
constexpr int kSimpleNameBoxHeight = 400;
constexpr int kGap = 40;
} // namespace

USimpleName::USimpleName(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("USimpleName"));
    const QFont font = GDialogLook::font(QStringLiteral("Verdana"), 8.25);
    m_firstLabel = new QLabel(QStringLiteral("First name:"), this);
    m_firstLabel->setObjectName(QStringLiteral("lblFirstName"));
    m_lastLabel = new QLabel(QStringLiteral("Last name:"), this);
    m_lastLabel->setObjectName(QStringLiteral("lblLastName"));
    m_first = new QLineEdit(this);
    m_first->setObjectName(QStringLiteral("txtFirstName"));
    m_last = new QLineEdit(this);
    m_last->setObjectName(QStringLiteral("txtLastName"));
    for (QWidget* w : {static_cast<QWidget*>(m_firstLabel), static_cast<QWidget*>(m_lastLabel),
                       static_cast<QWidget*>(m_first), static_cast<QWidget*>(m_last)})
        w->setFont(font);
    for (QLineEdit* box : {m_first, m_last}) {
        std::shared_ptr<ISemanticMistake> none;
        // No writing check is attached, hence the null pointer. m_wrappers keeps the wrappers
        // alive for the life of the control and releases them before the base class deletes the
        // boxes.
        m_wrappers.push_back(GIsisFields::makeIsisRestrictedTextBox(box, none));
        connect(box, &QLineEdit::textChanged, this, [this] { emit OnChange(this); });
        box->installEventFilter(this);
    }
    // Must follow the creation of all four widgets, since it runs layoutBoxes, which uses them
    // without a null test.
    setCaptionWidth(900);
    resize(GUnits::toPixelsX(4000, this), GUnits::toPixelsY(kSecondRowTop + kSimpleNameBoxHeight + 10, this));
}

USimpleName::~USimpleName() = default;

int USimpleName::CaptionWidth() const { return m_captionWidth; }

QSize USimpleName::sizeHint() const
{
    return {GUnits::toPixelsX(4000, this), minimumSizeHint().height()};
}

QSize USimpleName::minimumSizeHint() const
{
    return {GUnits::toPixelsX(m_captionWidth + 1200, this), GUnits::toPixelsY(kSecondRowTop + kSimpleNameBoxHeight + 10, this)};
}

void USimpleName::setCaptionWidth(int twips)
{
    m_captionWidth = twips;
    layoutBoxes();
}

void USimpleName::layoutBoxes()
{
    const int labelWidth = GUnits::toPixelsX(m_captionWidth, this);
    const int boxHeight = GUnits::toPixelsY(kSimpleNameBoxHeight, this);
    const int secondTop = GUnits::toPixelsY(kSecondRowTop, this);
    const int left = labelWidth + GUnits::toPixelsX(kGap, this);
    // With a caption width of 900 the boxes start at 940 twips, and a control 4000 twips wide
    // leaves them 4000 - 940 - 40 = 3020. A very narrow control still gives 20 pixels, so the
    // width cannot become negative.
    const int boxWidth = std::max(20, width() - left - GUnits::toPixelsX(kGap, this));
    m_firstLabel->setGeometry(0, 0, labelWidth, boxHeight);
    m_lastLabel->setGeometry(0, secondTop, labelWidth, boxHeight);
    m_first->setGeometry(left, 0, boxWidth, boxHeight);
    m_last->setGeometry(left, secondTop, boxWidth, boxHeight);
}

void USimpleName::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutBoxes();
    // The height follows the boxes; the resize this causes must not set it again.
    if (m_settingHeight)
        return;
    // Read after layoutBoxes has placed the last box. The sum does not depend on the present
    // height, so the corrected size is stable.
    const int wanted = m_last->geometry().bottom() + 1 + GUnits::toPixelsY(10, this);
    if (height() != wanted) {
        m_settingHeight = true;
        resize(width(), wanted);
        m_settingHeight = false;
    }
}

bool USimpleName::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && (watched == m_first || watched == m_last)) {
        bool cancel = false;
        // Emitted for each box separately, also when the focus merely moves to the other box. The
        // slot must be connected directly, because it answers through the reference before the
        // next line reads it.
        emit OnValidate(this, cancel);
        if (cancel) {
            auto* box = static_cast<QLineEdit*>(watched);
            // The focus change is still in progress here, so taking it back waits for the event
            // loop. The box is the timer's context, which cancels the call if the box is deleted
            // in between.
            QTimer::singleShot(0, box, [box] { box->setFocus(); });
        }
    }
    return QWidget::eventFilter(watched, event);
}

QColor USimpleName::BackColor() const { return palette().color(QPalette::Window); }

void USimpleName::setBackColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    // A child widget paints its own Window colour only with this switched on.
    setAutoFillBackground(true);
}

QString USimpleName::FirstNameCaption() const { return m_firstLabel->text(); }
void USimpleName::setFirstNameCaption(const QString& value) { m_firstLabel->setText(value); }
QString USimpleName::LastNameCaption() const { return m_lastLabel->text(); }
void USimpleName::setLastNameCaption(const QString& value) { m_lastLabel->setText(value); }
QString USimpleName::FirstName() const { return m_first->text().trimmed(); }
void USimpleName::setFirstName(const QString& value) { m_first->setText(value); }
QString USimpleName::LastName() const { return m_last->text().trimmed(); }
void USimpleName::setLastName(const QString& value) { m_last->setText(value); }
// Each part is trimmed on its own and the blank is always added, so a missing first name leaves a
// leading blank and a missing last name a trailing one.
QString USimpleName::FullName() const { return FirstName() + QLatin1Char(' ') + LastName(); }
