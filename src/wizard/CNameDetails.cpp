/*
 * Lets the user correct a name already split into four parts and hands the parts back. The
 * constructor builds the controls and wires their change signals, Create fills them, and getName
 * then runs the window and collects the answer. Create belongs before getName: m_shown is still
 * false then, so onEdit ignores the filling and only later edits swap the picture.
 */
#include "wizard/CNameDetails.h"

#include "controls/GUnits.h"
#include "controls/UImageBox.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "dialogs/GDialogLook.h"
#include "services/GModalHook.h"
#include "wizard/GDetailsWindow.h"
#include "services/GOwnerWindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

CNameDetails::CNameDetails(QWidget* owner) : QDialog(owner, GDetailsWindow::flags())
{
    setObjectName(QStringLiteral("CNameDetails"));
    setFixedSize(GUnits::toPixelsX(5655, this), GUnits::toPixelsY(3150, this));
    setFont(GDialogLook::font(QStringLiteral("Verdana"), 8.25));
    m_treat = new QComboBox(this);
    m_treat->setObjectName(QStringLiteral("cboTreat"));
    m_treat->setEditable(true);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("txtName"));
    m_surname = new QLineEdit(this);
    m_surname->setObjectName(QStringLiteral("txtSurname"));
    m_suffix = new QComboBox(this);
    m_suffix->setObjectName(QStringLiteral("cboSuffix"));
    m_suffix->setEditable(true);
    m_image = GDetailsWindow::build(this, {m_treat, m_name, m_surname, m_suffix}, {8831, 8832, 8833, 8834});
    // These signals also fire when code sets the texts, not just when the user types; onEdit tells
    // the two apart by m_shown.
    for (QComboBox* combo : {m_treat, m_suffix})
        connect(combo, &QComboBox::editTextChanged, this, [this] { onEdit(); });
    for (QLineEdit* box : {m_name, m_surname})
        connect(box, &QLineEdit::textChanged, this, [this] { onEdit(); });
}

void CNameDetails::Create(const QString& sTitle, const QString& sName, const QString& sSurname,
                          const QString& sSuffix, const QVariant& vListOfTitles, const QVariant& vListOfSuffixes)
{
    guarded("CNameDetails", "Create", [&] {
        m_treat->setEditText(sTitle);
        m_name->setText(sName);
        m_surname->setText(sSurname);
        m_suffix->setEditText(sSuffix);
        LoadTitles(vListOfTitles);
        LoadSuffixes(vListOfSuffixes);
    });
}

void CNameDetails::LoadTitles(const QVariant& vTitles)
{
    guarded("CNameDetails", "LoadTitles", [&] { GDetailsWindow::appendItems(m_treat, vTitles); });
}

void CNameDetails::LoadSuffixes(const QVariant& vSuffixes)
{
    guarded("CNameDetails", "LoadSuffixes", [&] { GDetailsWindow::appendItems(m_suffix, vSuffixes); });
}

// The first edit while the window is up loads picture 140 in place of 120; later edits return at
// once until getName clears m_imageSwapped.
void CNameDetails::onEdit()
{
    if (!m_shown || m_imageSwapped)
        return;
    m_imageSwapped = true;
    m_image->loadImageFromRes(140);
}

int CNameDetails::getName(QStringList& vName)
{
    // Set before anything can fail, so the caller finds four parts, if empty ones, after a cancel
    // or an error too.
    vName = QStringList(4);
    try {
        setWindowTitle(GString::rcString(8830));
        GDetailsWindow::setButtons(this);
        m_image->loadImageFromRes(120);
        m_shown = true;
        // The zero timer fires only once the event loop runs, which places the focus after the
        // window has been shown.
        QTimer::singleShot(0, m_treat, [this] { m_treat->setFocus(); });
        int hooked = 0;
        const bool intercepted = GModalHook::intercept(
            {QStringLiteral("CNameDetails"), windowTitle(), m_name->text() + QLatin1Char(' ') + m_surname->text()}, hooked);
        // A hook's answer of 1 counts as OK and any other number as 2, just as a rejected dialog
        // does.
        const int answer = (intercepted ? hooked == 1 : GOwnerWindow::exec(*this) == QDialog::Accepted) ? 1 : 2;
        if (answer == 1)
            vName = {m_treat->currentText().trimmed(), m_name->text().trimmed(), m_surname->text().trimmed(),
                     m_suffix->currentText().trimmed()};
        // Lowered so that a later Create can refill the controls without swapping the picture, and
        // the next run starts afresh.
        m_shown = false;
        m_imageSwapped = false;
        hide();
        return answer;
    } catch (...) {
        ErrorGuard::reportCurrentException("CNameDetails", "getName");
        // 0 marks an error, distinct from 1 for OK and 2 for cancel.
        return 0;
    }
}
