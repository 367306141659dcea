#include "wizard/CVNumericTextBox.h"

#include "core/ErrorGuard.h"
#include "core/GMath.h"
#include "wizard/ITextRestriction.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QRegularExpression>
#include <QTimer>
#include <cmath>

namespace {

// The leading number of a text, "." as the decimal point; 0 when it has none.
double leadingNumber(const QString& text)
{
    static const QRegularExpression lead(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?)"));
    const auto match = lead.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

// A bound or a value as the box shows it.
QString numberText(double value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    if (std::floor(value) == value && std::fabs(value) < 1e15)
        return locale.toString(qlonglong(value));
    return locale.toString(value, 'g', 7);
}

} // namespace

QLineEdit* CVNumericTextBox::box() const
{
    return qobject_cast<QLineEdit*>(m_rText.data());
}

CVNumericTextBox::~CVNumericTextBox()
{
    if (m_rText)
        m_rText->removeEventFilter(this);
}

void CVNumericTextBox::Create(QLineEdit* rText, float upperBound, float lowerBound)
{
    guarded("CVNumericTextBox", "Create", [&] {
        if (m_rText)
            m_rText->removeEventFilter(this);
        m_rText = rText;
        m_upper = upperBound;
        m_lower = lowerBound;
        m_autoSelect = true;
        if (!rText)
            return;
        rText->installEventFilter(this);
        connect(rText, &QLineEdit::textChanged, this, [this] { onChange(); });
        guarded("CVNumericTextBox", "initText", [&] {
            if (GMath::readsAsNumber(rText->text())) {
                m_lastAccepted = rText->text();
            } else {
                m_lastAccepted = numberText(m_lower);
                rText->setText(m_lastAccepted);
            }
            rText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        });
        m_mask = QStringLiteral("#,##0");
    });
}

QString CVNumericTextBox::restrictedValue(const QString& text) const
{
    return guarded("CVNumericTextBox", "restrictedValue", text, [&] {
        const float value = float(leadingNumber(text));
        if (value > m_upper)
            return numberText(m_upper);
        if (value < m_lower)
            return numberText(m_lower);
        return text;
    });
}

void CVNumericTextBox::onChange()
{
    QLineEdit* m_rText = box();
    if (m_changing || !m_rText)
        return;
    guarded("CVNumericTextBox", "m_rText_Change", [&] {
        m_changing = true;
        const QString text = m_rText->text();
        if (GMath::readsAsNumber(text)) {
            m_lastAccepted = restrictedValue(text);
            if (m_lastAccepted != text)
                m_rText->setText(m_lastAccepted);
        } else if (text != m_lastAccepted) {
            m_rText->setText(m_lastAccepted);
        }
        m_changing = false;
    });
    m_changing = false;
}

bool CVNumericTextBox::eventFilter(QObject* watched, QEvent* event)
{
    QLineEdit* m_rText = box();
    if (!m_rText || watched != m_rText)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text.isEmpty() || bringsNoCharacter(text.at(0).unicode()))
            return false;
        // A failing filter drops the key.
        return guarded("CVNumericTextBox", "m_rText_KeyPress", true, [&] {
            static const QString allowed = QStringLiteral(",-.0123456789");
            for (const QChar c : text) {
                if (!allowed.contains(c))
                    return true;
            }
            return false;
        });
    }
    case QEvent::FocusIn:
        guarded("CVNumericTextBox", "m_rText_GotFocus", [&] {
            if (!m_autoSelect)
                return;
            // After the click that brought the focus has placed the caret.
            QTimer::singleShot(0, this, [this] {
                if (QLineEdit* text = box())
                    text->selectAll();
            });
        });
        return false;
    case QEvent::FocusOut:
        guarded("CVNumericTextBox", "m_rText_LostFocus", [&] {
            if (!m_format)
                return;
            m_rText->setText(formatNumber(GMath::toDouble(m_lastAccepted), m_mask));
            QPalette palette = m_rText->palette();
            const bool negative = std::round(GMath::toDouble(m_lastAccepted)) < 0;
            palette.setColor(QPalette::Text, negative ? QColor(255, 0, 0)
                                                      : QApplication::palette().color(QPalette::Text));
            m_rText->setPalette(palette);
        });
        return false;
    default:
        return QObject::eventFilter(watched, event);
    }
}

float CVNumericTextBox::Value() const
{
    return guarded("CVNumericTextBox", "Value", 0.0f,
                   [&] { return float(leadingNumber(restrictedValue(m_lastAccepted))); });
}

void CVNumericTextBox::setValue(float value)
{
    guarded("CVNumericTextBox", "Value", [&] {
        if (QLineEdit* text = box())
            text->setText(numberText(value));
    });
}

void CVNumericTextBox::setFormatMask(const QString& value)
{
    guarded("CVNumericTextBox", "FormatMask", [&] {
        if (GMath::readsAsNumber(formatNumber(GMath::toDouble(m_lastAccepted), value)))
            m_mask = value;
    });
}

bool CVNumericTextBox::Enabled() const
{
    return m_rText && m_rText->isEnabled();
}

void CVNumericTextBox::setEnabled(bool value)
{
    if (m_rText)
        m_rText->setEnabled(value);
}

QString CVNumericTextBox::formatNumber(double value, const QString& mask)
{
    const qsizetype point = mask.indexOf(QLatin1Char('.'));
    const QString wholeMask = point < 0 ? mask : mask.left(point);
    const QString fractionMask = point < 0 ? QString() : mask.mid(point + 1);
    const int decimals = int(fractionMask.count(QLatin1Char('0')) + fractionMask.count(QLatin1Char('#')));
    const int requiredDecimals = int(fractionMask.count(QLatin1Char('0')));
    const int minWhole = int(wholeMask.count(QLatin1Char('0')));
    const bool grouped = wholeMask.contains(QLatin1Char(','));

    const QLocale locale;
    const bool negative = value < 0;
    const QString fixed = QString::number(std::fabs(value), 'f', decimals);
    QString whole = fixed.section(QLatin1Char('.'), 0, 0);
    QString fraction = decimals > 0 ? fixed.section(QLatin1Char('.'), 1, 1) : QString();
    while (fraction.size() > requiredDecimals && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    whole.remove(QRegularExpression(QStringLiteral("^0+")));
    while (whole.size() < minWhole)
        whole.prepend(QLatin1Char('0'));
    if (grouped) {
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, locale.groupSeparator());
    }
    QString result = whole;
    if (!fraction.isEmpty())
        result += locale.decimalPoint() + fraction;
    if (negative && !result.isEmpty())
        result.prepend(QLatin1Char('-'));
    return result;
}
