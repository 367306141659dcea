#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLineEdit;

// Numeric input on a plain text box: only digits, signs and separators get in,
// a text that is no number falls back to the last accepted one, and the value
// stays within its bounds.
class CVNumericTextBox : public QObject {
    Q_OBJECT
public:
    CVNumericTextBox() = default;
    ~CVNumericTextBox() override;

    void Create(QLineEdit* rText, float upperBound, float lowerBound);
    // The last accepted text's leading number ("." as the decimal point) within the bounds.
    float Value() const;
    // The number goes into the box in the locale's form, then through the change handling.
    void setValue(float value);
    // Whether the text is formatted with the mask when the box loses the focus.
    bool format() const { return m_format; }
    void setFormat(bool value) { m_format = value; }
    bool AutoSelect() const { return m_autoSelect; }
    void setAutoSelect(bool value) { m_autoSelect = value; }
    QString FormatMask() const { return m_mask; }
    // Taken only when it formats the last accepted text into a number.
    void setFormatMask(const QString& value);
    bool Enabled() const;
    void setEnabled(bool value);

    QString lastAcceptedText() const { return m_lastAccepted; }
    // A number formatted with a mask of "#", "0", "," and "." placeholders.
    static QString formatNumber(double value, const QString& mask);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onChange();
    QString restrictedValue(const QString& text) const;

    // Held as a widget: while the box is being destroyed it is no text box any more.
    QLineEdit* box() const;
    QPointer<QWidget> m_rText;
    float m_upper = 0;
    float m_lower = 0;
    QString m_lastAccepted;
    bool m_format = false;
    bool m_autoSelect = false;
    QString m_mask;
    bool m_changing = false;
};
