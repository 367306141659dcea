/*
 * Fills a combo box with years and checks the entry when the box loses the focus. Create sets the
 * entries and installs the event filter; a FocusOut then leads to m_rCombo_LostFocus, which shows
 * m_error for a text that IsYearOK refuses. The entry itself is left as typed.
 */
#include "wizard/CVYearPicker.h"

#include "core/ErrorGuard.h"
#include "core/GMath.h"
#include "services/GApp.h"
#include "services/GPlainBox.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QLineEdit>

namespace {
constexpr int kYearsBack = 100;
}

QComboBox* CVYearPicker::combo() const
{
    return qobject_cast<QComboBox*>(m_rCombo.data());
}

CVYearPicker::~CVYearPicker()
{
    if (m_rCombo)
        m_rCombo->removeEventFilter(this);
}

void CVYearPicker::Create(QComboBox* rCombo, const QString& sUpToThePresent, const QString& sError)
{
    guarded("CVYearPicker", "Create", [&] {
        if (m_rCombo)
            m_rCombo->removeEventFilter(this);
        m_rCombo = rCombo;
        m_present = sUpToThePresent;
        m_error = sError;
        if (!rCombo)
            return;
        rCombo->installEventFilter(this);
        rCombo->clear();
        if (!sUpToThePresent.isEmpty())
            rCombo->addItem(sUpToThePresent);
        const int year = QDate::currentDate().year();
        // Both ends are included, which makes 101 years: from 2024 the list runs down to 1924.
        for (int y = year; y >= year - kYearsBack; --y)
            rCombo->addItem(QString::number(y));
    });
}

QString CVYearPicker::Text() const
{
    QComboBox* box = combo();
    return box ? box->currentText() : QString();
}

bool CVYearPicker::IsYearOK(const QString& text)
{
    // The length counts besides the number test: 98 is a number but has only two characters.
    return guarded("CVYearPicker", "IsYearOK", false,
                   [&] { return text.size() == 4 && GMath::readsAsNumber(text); });
}

bool CVYearPicker::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && watched == m_rCombo.data() && combo())
        m_rCombo_LostFocus();
    return QObject::eventFilter(watched, event);
}

void CVYearPicker::m_rCombo_LostFocus()
{
    guarded("CVYearPicker", "m_rCombo_LostFocus", [&] {
        const QString text = Text();
        // An empty box and the entry for the present are no years, yet pass without a warning.
        if (!text.isEmpty() && text != m_present && !IsYearOK(text))
            GPlainBox::show(QStringLiteral("CVYearPicker"), GPlainBox::Icon::Warning, GApp::AppName(), m_error, m_rCombo);
    });
}
