#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QComboBox;

// A combo box of years: the entry for "up to the present", then this year and
// the hundred years before it. A typed entry that is no year is warned about.
class CVYearPicker : public QObject {
    Q_OBJECT
public:
    CVYearPicker() = default;
    ~CVYearPicker() override;

    // The years back from this one, after "up to the present" when that is given (an end
    // can be the present, a start cannot).
    void Create(QComboBox* rCombo, const QString& sUpToThePresent, const QString& sError);
    QString Text() const;

    // A valid year is exactly four characters that read as a number.
    static bool IsYearOK(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void m_rCombo_LostFocus();

    QComboBox* combo() const;
    QPointer<QWidget> m_rCombo;
    QString m_present;
    QString m_error;
};
