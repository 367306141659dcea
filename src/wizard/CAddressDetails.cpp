/*
 * Runs a modal window over one address held in five parts and leaves the caller's strings alone
 * until the user accepts. The constructor builds the entries once and connects all five to onEdit.
 * GetAddressDetails then fills them, sets m_shown, waits for the answer and clears the flags, so
 * that the same object can be shown again. The picture changes at the first edit of a showing and
 * stays changed until the window closes.
 */
#include "wizard/CAddressDetails.h"

#include "controls/GUnits.h"
#include "controls/UImageBox.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "dialogs/GDialogLook.h"
#include "services/GModalHook.h"
#include "wizard/GDetailsWindow.h"
#include "wizard/GFieldControls.h"
#include "services/GOwnerWindow.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

CAddressDetails::CAddressDetails(QWidget* owner) : QDialog(owner, GDetailsWindow::flags())
{
    setObjectName(QStringLiteral("CAddressDetails"));
    setFixedSize(GUnits::toPixelsX(5640, this), GUnits::toPixelsY(3510, this));
    setFont(GDialogLook::font(QStringLiteral("Verdana"), 8.25));
    m_street = new QPlainTextEdit(this);
    m_street->setObjectName(QStringLiteral("txtData0"));
    m_street->setFixedHeight(GUnits::toPixelsY(750, this));
    m_street->setTabChangesFocus(true);
    // Enter accepts the window here too, as in the one-line boxes.
    m_street->installEventFilter(this);
    m_zip = new QLineEdit(this);
    m_zip->setObjectName(QStringLiteral("txtData1"));
    m_city = new QLineEdit(this);
    m_city->setObjectName(QStringLiteral("txtData2"));
    m_state = new QComboBox(this);
    m_state->setObjectName(QStringLiteral("cboData0"));
    m_state->setEditable(true);
    m_country = new QComboBox(this);
    m_country->setObjectName(QStringLiteral("cboData1"));
    m_country->setEditable(true);
    m_image = GDetailsWindow::build(this, {m_street, m_zip, m_city, m_state, m_country}, {8836, 8837, 8838, 8839, 8840});
    // The resource string holds the choices separated by "#", and empty pieces are dropped:
    // "A#B##C" gives three items. The combos stay editable, so a value outside the list can be
    // shown and returned.
    GDetailsWindow::appendItems(m_state, GString::rcString(8841).split(QLatin1Char('#'), Qt::SkipEmptyParts));
    GDetailsWindow::appendItems(m_country, GString::rcString(8842).split(QLatin1Char('#'), Qt::SkipEmptyParts));
    connect(m_street, &QPlainTextEdit::textChanged, this, [this] { onEdit(); });
    for (QLineEdit* box : {m_zip, m_city})
        connect(box, &QLineEdit::textChanged, this, [this] { onEdit(); });
    for (QComboBox* combo : {m_state, m_country})
        connect(combo, &QComboBox::editTextChanged, this, [this] { onEdit(); });
}

bool CAddressDetails::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_street && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only a plain Enter is taken; with Shift held the event goes on to the box, where it
        // still breaks the line.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CAddressDetails::onEdit()
{
    // m_shown is off while GetAddressDetails first fills the entries, so only later edits count,
    // and m_imageSwapped keeps the picture from being loaded again at each keystroke.
    if (!m_shown || m_imageSwapped)
        return;
    m_imageSwapped = true;
    m_image->loadImageFromRes(141);
}

int CAddressDetails::GetAddressDetails(QString& sStreet, QString& sZipCode, QString& sCity, QString& sState,
                                       QString& sCountry)
{
    try {
        setWindowTitle(GString::rcString(8835));
        GDetailsWindow::setButtons(this);
        m_image->loadImageFromRes(121);
        GFieldControls::setText(m_street, sStreet);
        m_zip->setText(sZipCode);
        m_city->setText(sCity);
        m_state->setEditText(sState);
        m_country->setEditText(sCountry);
        m_shown = true;
        // The focus is asked for through the event loop, so the request runs once the window's own
        // loop is going rather than before exec.
        QTimer::singleShot(0, m_street, [this] { m_street->setFocus(); });
        int hooked = 0;
        const bool intercepted = GModalHook::intercept(
            {QStringLiteral("CAddressDetails"), windowTitle(), GFieldControls::text(m_street)}, hooked);
        // A hook answers 1 for OK, anything else for Cancel.
        const bool accepted = intercepted ? hooked == 1 : GOwnerWindow::exec(*this) == QDialog::Accepted;
        // Both flags go back before the next call, whose filling of the entries would otherwise
        // count as an edit and swap the picture.
        m_shown = false;
        m_imageSwapped = false;
        hide();
        if (!accepted)
            return 2;
        sStreet = GFieldControls::text(m_street);
        sZipCode = m_zip->text();
        sCity = m_city->text();
        sState = m_state->currentText();
        sCountry = m_country->currentText();
        return 0;
    } catch (...) {
        ErrorGuard::reportCurrentException("CAddressDetails", "GetAddressDetails");
        return 2;
    }
}
