#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QListWidget;
class QPushButton;

// Lets the user pick a date on a calendar and one of its written forms in the
// user's locale (the long forms first, then the short ones).
class CDatePicker : public QDialog {
    Q_OBJECT
public:
    explicit CDatePicker(QWidget* parent = nullptr);
    ~CDatePicker() override;

    // 1 with the chosen text written back when the user chose Insert, 2 when cancelled, 0 on failure.
    int getDate(QString& sDate);

    QCalendarWidget* calendar() const { return m_calDate; }
    QListWidget* formats() const { return m_lstFormats; }
    QPushButton* insertButton() const { return m_cmdAceptar; }
    // The list for that date: every long form, then every short form; the first selected.
    void fillFormats(const QDate& date);

private:
    QCalendarWidget* m_calDate;
    QListWidget* m_lstFormats;
    QPushButton* m_cmdAceptar;
    QPushButton* m_cmdCancel;
};
