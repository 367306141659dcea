/*
 * Builds the address entry from five rows placed by hand in twips, turns edits in its entries into
 * one OnChange signal and a loss of focus by the whole control into OnValidate. The constructor
 * makes the widgets, wires their signals and installs the control itself as event filter on the
 * four boxes and the combo. Later, resizeEvent lays the rows out for the current width and then
 * corrects the control's own height. The accessors read and write the child widgets directly, so
 * no second copy of the texts exists.
 */
#include "wizard/USimpleAddress.h"

#include "controls/CColor.h"
#include "controls/GUnits.h"
#include "dialogs/GDialogLook.h"
#include "widgets/common/VelmCountryCombo.h"
#include "wizard/CVRestrictedTextbox.h"
#include "wizard/GIsisRestrictedFields.h"
#include "wizard/ISemanticMistake.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {
// These values index both m_labels and m_boxes. CountryRow (4) is valid for the labels alone,
// because m_boxes has four entries and the country lives in the combo.
enum Row { Street = 0, CityRow, StateRow, ZipRow, CountryRow };
constexpr int kLabelWidth = 1005;
constexpr int kEntryLeft = 1095;
// A box is 315 twips high, which leaves 60 twips between rows: the tops lie at 0, 375, 750, 1125
// and 1500.
constexpr int kRowStep = 375;
constexpr int kBoxHeight = 315;
const char* const kLabelNames[] = {"lblAddress1", "lblCity", "lblState", "lblZipCode", "lblCountry"};
const char* const kBoxNames[] = {"txtAddress1", "txtCity", "txtState", "txtZipCode"};
// Holds accented letters, so the constructor reads these with fromUtf8; fromLatin1 would turn each
// accented letter into two characters.
const char* const kCaptions[] = {"Dirección:", "Ciudad:", "Provincia o región:", "Código Postal:", "País:"};
} // namespace

USimpleAddress::USimpleAddress(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("USimpleAddress"));
    const QFont font = GDialogLook::font(QStringLiteral("Verdana"), 8.25);
    for (int i = 0; i < 5; ++i) {
        m_labels[i] = new QLabel(QString::fromUtf8(kCaptions[i]), this);
        m_labels[i]->setObjectName(QString::fromLatin1(kLabelNames[i]));
        m_labels[i]->setFont(font);
    }
    for (int i = 0; i < 4; ++i) {
        m_boxes[i] = new QLineEdit(this);
        m_boxes[i]->setObjectName(QString::fromLatin1(kBoxNames[i]));
        m_boxes[i]->setFont(font);
        std::shared_ptr<ISemanticMistake> none;
        // The null pointer means the box gets no writing check, only the character restriction.
        // The wrapper is kept in m_wrappers so that it lives as long as the control; being a
        // member, it is released before QWidget's destructor deletes the boxes.
        m_wrappers.push_back(GIsisFields::makeIsisRestrictedTextBox(m_boxes[i], none));
        // textChanged also fires for changes made by code, so a setter that alters a box's text
        // emits OnChange just as typing does.
        connect(m_boxes[i], &QLineEdit::textChanged, this, [this] { emit OnChange(this); });
        m_boxes[i]->installEventFilter(this);
    }
    m_country = new VelmCountryCombo(this);
    m_country->setFont(font);
    m_country->installEventFilter(this);
    connect(m_country, &VelmCountryCombo::Change, this, [this] { emit OnChange(this); });
    resize(GUnits::toPixelsX(4500, this), GUnits::toPixelsY(kRowStep * 4 + kBoxHeight + 10, this));
}

USimpleAddress::~USimpleAddress() = default;

void USimpleAddress::Create()
{
    m_country->setSelectionColor(CColor::getColorFromHex(CColor::namedColorHtml(144)));
    m_country->setForeColor(CColor::getColorFromHex(CColor::namedColorHtml(33)));
}

QSize USimpleAddress::sizeHint() const
{
    return {GUnits::toPixelsX(4500, this), minimumSizeHint().height()};
}

QSize USimpleAddress::minimumSizeHint() const
{
    // Uses the same parts as the height computed in resizeEvent: four row steps, the 10 twips at
    // the bottom and the taller of the box height and the combo's own hint.
    const int comboHeight = std::max(GUnits::toPixelsY(kBoxHeight, this), m_country->sizeHint().height());
    return {GUnits::toPixelsX(kEntryLeft + 1200, this),
            GUnits::toPixelsY(4 * kRowStep + 10, this) + comboHeight};
}

QLineEdit* USimpleAddress::box(int row) const
{
    // The country row (4) and any row out of range give null, so callers must test the result.
    return row >= 0 && row < 4 ? m_boxes[row] : nullptr;
}

int USimpleAddress::entryLeftTwips() { return kEntryLeft; }

void USimpleAddress::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int left = GUnits::toPixelsX(kEntryLeft, this);
    const int entryWidth = std::max(20, width() - left - GUnits::toPixelsX(40, this));
    const int boxHeight = GUnits::toPixelsY(kBoxHeight, this);
    for (int row = 0; row < 5; ++row) {
        const int top = GUnits::toPixelsY(row * kRowStep, this);
        m_labels[row]->setGeometry(0, top, GUnits::toPixelsX(kLabelWidth, this), boxHeight);
        QWidget* entry = row < 4 ? static_cast<QWidget*>(m_boxes[row]) : static_cast<QWidget*>(m_country);
        // The boxes get the fixed row height, while the combo may grow to its size hint when that
        // is taller.
        entry->setGeometry(left, top, entryWidth, std::max(boxHeight, row < 4 ? boxHeight : entry->sizeHint().height()));
    }
    // The height follows the country combo; the resize this causes must not set it again.
    if (m_settingHeight)
        return;
    // QRect::bottom() is the last row of pixels inside the rectangle, hence the + 1 before the
    // margin. The result depends on the combo and not on the current height, so one correction is
    // enough and a further resize event finds nothing to change.
    const int wanted = m_country->geometry().bottom() + 1 + GUnits::toPixelsY(10, this);
    if (height() != wanted) {
        m_settingHeight = true;
        resize(width(), wanted);
        m_settingHeight = false;
    }
}

bool USimpleAddress::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        // Told once the focus has settled outside the whole control.
        QTimer::singleShot(0, this, [this] {
            // While FocusOut is handled the next focus widget may not be set yet, so the test
            // waits for the event loop. Going from the city box to the state box finds the focus
            // still inside and emits nothing; no focus widget at all counts as having left.
            // Passing this as context drops the call if the control is destroyed first.
            QWidget* focus = QApplication::focusWidget();
            if (!focus || !isAncestorOf(focus))
                emit OnValidate(this);
        });
    }
    return QWidget::eventFilter(watched, event);
}

QColor USimpleAddress::BackColor() const { return palette().color(QPalette::Window); }

void USimpleAddress::setBackColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    // Without this a child widget does not paint its own Window colour, and the new palette entry
    // would not show.
    setAutoFillBackground(true);
}

QString USimpleAddress::Address1() const { return m_boxes[Street]->text(); }
void USimpleAddress::setAddress1(const QString& value) { m_boxes[Street]->setText(value.trimmed()); }
QString USimpleAddress::City() const { return m_boxes[CityRow]->text(); }
void USimpleAddress::setCity(const QString& value) { m_boxes[CityRow]->setText(value); }
QString USimpleAddress::State() const { return m_boxes[StateRow]->text(); }
void USimpleAddress::setState(const QString& value) { m_boxes[StateRow]->setText(value.trimmed()); }
QString USimpleAddress::ZIPCode() const { return m_boxes[ZipRow]->text(); }
void USimpleAddress::setZIPCode(const QString& value) { m_boxes[ZipRow]->setText(value.trimmed()); }
QString USimpleAddress::Country() const { return m_country->Text(); }
void USimpleAddress::setCountry(const QString& value) { m_country->setText(value.trimmed()); }

QString USimpleAddress::Address1Caption() const { return m_labels[Street]->text(); }
void USimpleAddress::setAddress1Caption(const QString& value) { m_labels[Street]->setText(value); }
QString USimpleAddress::CityCaption() const { return m_labels[CityRow]->text(); }
void USimpleAddress::setCityCaption(const QString& value) { m_labels[CityRow]->setText(value); }
QString USimpleAddress::StateCaption() const { return m_labels[StateRow]->text(); }
void USimpleAddress::setStateCaption(const QString& value) { m_labels[StateRow]->setText(value.trimmed()); }
QString USimpleAddress::ZipCodeCaption() const { return m_labels[ZipRow]->text(); }
void USimpleAddress::setZipCodeCaption(const QString& value) { m_labels[ZipRow]->setText(value.trimmed()); }
QString USimpleAddress::CountryCaption() const { return m_labels[CountryRow]->text(); }
void USimpleAddress::setCountryCaption(const QString& value) { m_labels[CountryRow]->setText(value); }
