#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class UImageBox;

// The small window that shows an address split into street, ZIP code, city,
// state and country and lets the user correct the split.
class CAddressDetails : public QDialog {
    Q_OBJECT
public:
    explicit CAddressDetails(QWidget* owner = nullptr);

    // Shows the window modally with the five parts. OK or Enter: the parts get
    // the entries' texts, untrimmed, and the answer is 0. Cancel, Esc or the
    // close box: the parts stay as they came, and the answer is 2.
    int GetAddressDetails(QString& sStreet, QString& sZipCode, QString& sCity, QString& sState, QString& sCountry);

    bool imageSwapped() const { return m_imageSwapped; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onEdit();

    UImageBox* m_image = nullptr;
    QPlainTextEdit* m_street = nullptr;
    QLineEdit* m_zip = nullptr;
    QLineEdit* m_city = nullptr;
    QComboBox* m_state = nullptr;
    QComboBox* m_country = nullptr;
    bool m_shown = false;
    bool m_imageSwapped = false;
};
