/*
 * Shows a calendar beside a list of ways to write the selected date, and returns the chosen line
 * as text. Each call of getDate starts again from today, and a click on another day rebuilds the
 * list through fillFormats. The answer is taken from the list's current line, not from the
 * calendar.
 */
#include "editor/CDatePicker.h"

#include "core/CFecha.h"
#include "core/CLocale.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "core/GVariant.h"
#include "editor/GDialogFrame.h"
#include "services/GOwnerWindow.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {
constexpr const char* kCDatePickerModule = "CDatePicker";
}

CDatePicker::CDatePicker(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::fromLatin1(kCDatePickerModule));
    QWidget* frame = GDialogFrame::install(this);
    setWindowTitle(GString::rcString(8620));
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(8.25);
    setFont(font);
    m_calDate = new QCalendarWidget(frame);
    m_calDate->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calDate->setGridVisible(false);
    m_lstFormats = new QListWidget(frame);
    m_lstFormats->setMinimumWidth(220);
    m_cmdAceptar = new QPushButton(GString::rcString(5015), frame);
    m_cmdCancel = new QPushButton(GString::rcString(5002), frame);

    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->addWidget(new QLabel(GString::rcString(8621), frame), 0, 0);
    grid->addWidget(new QLabel(GString::rcString(8622), frame), 0, 1);
    grid->addWidget(m_calDate, 1, 0);
    grid->addWidget(m_lstFormats, 1, 1);
    grid->addLayout(GDialogFrame::buttonRow(this, m_cmdAceptar, m_cmdCancel), 2, 0, 1, 2);

    // Qt emits clicked for the mouse, not for setSelectedDate, which is why getDate has to fill
    // the list itself.
    connect(m_calDate, &QCalendarWidget::clicked, this, [this](const QDate& date) {
        guarded(kCDatePickerModule, "calDate_DateClick", [&] {
            fillFormats(date);
            if (m_cmdAceptar->isVisible())
                m_cmdAceptar->setFocus();
        });
    });
    // A double click both picks the line and confirms the dialog.
    connect(m_lstFormats, &QListWidget::itemDoubleClicked, this, [this] {
        m_cmdAceptar->setFocus();
        accept();
    });
}

CDatePicker::~CDatePicker() = default;

void CDatePicker::fillFormats(const QDate& date)
{
    m_lstFormats->clear();
    const CFecha fecha;
    // Two of the locale's forms may write a date alike ("dd/MM/yy" and "d/M/yy"
    // in the second half of the year): the line is listed once.
    QStringList listed;
    for (const QVariant& forms : {fecha.getLongDates(date), fecha.getShortDates(date)})
        for (const QVariant& text : GVariant::elements(forms))
            if (!listed.contains(text.toString()))
                listed << text.toString();
    m_lstFormats->addItems(listed);
    // Selecting the first line lets the user confirm without touching the list. With an empty list
    // there is no current item, and getDate then answers 2.
    m_lstFormats->setCurrentRow(0);
}

int CDatePicker::getDate(QString& sDate)
{
    return guarded(kCDatePickerModule, "getDate", 0, [&] {
        // The locale is asked on each call: metric locales start the week on Monday, others on
        // Sunday.
        m_calDate->setFirstDayOfWeek(CLocale().Metric() ? Qt::Monday : Qt::Sunday);
        const QDate today = QDate::currentDate();
        m_calDate->setSelectedDate(today);
        fillFormats(today);
        const bool inserted = GOwnerWindow::exec(*this) == QDialog::Accepted;
        hide();
        // sDate is left untouched on this path, so a caller may keep its previous text there.
        if (!inserted || !m_lstFormats->currentItem())
            return 2;
        sDate = m_lstFormats->currentItem()->text();
        return 1;
    });
}
