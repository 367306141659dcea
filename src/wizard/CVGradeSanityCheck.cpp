#include "wizard/CVGradeSanityCheck.h"

#include "core/ErrorGuard.h"
#include "core/GMath.h"
#include "core/QXUTIL.h"
#include "core/registry/RegistryStore.h"
#include "services/CRegistry.h"
#include "services/GApp.h"
#include "wizard/CVGradeOutOfView.h"

#include <QFocusEvent>
#include <QLineEdit>

CVGradeSanityCheck::~CVGradeSanityCheck()
{
    if (m_rGrade)
        m_rGrade->removeEventFilter(this);
}

void CVGradeSanityCheck::Create(QLineEdit* rGradeTextBox, QLineEdit* rOutOfTextBox)
{
    guarded("CVGradeSanityCheck", "Create", [&] {
        if (m_rGrade)
            m_rGrade->removeEventFilter(this);
        m_rGrade = rGradeTextBox;
        m_rOutOf = rOutOfTextBox;
        if (m_rGrade)
            m_rGrade->installEventFilter(this);
    });
}

bool CVGradeSanityCheck::eventFilter(QObject* watched, QEvent* event)
{
    // Only a move within the window: the window losing activation (another program
    // in front) or a menu opening leaves the person still in the box.
    if (event->type() == QEvent::FocusOut && watched == m_rGrade.data()) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            m_rGrade_LostFocus();
    }
    return QObject::eventFilter(watched, event);
}

void CVGradeSanityCheck::m_rGrade_LostFocus()
{
    guarded("CVGradeSanityCheck", "m_rGrade_LostFocus", [&] {
        auto* gradeBox = qobject_cast<QLineEdit*>(m_rGrade.data());
        auto* outOfBox = qobject_cast<QLineEdit*>(m_rOutOf.data());
        if (!gradeBox || !outOfBox)
            return;
        const QString grade = QXUTIL::TrimEx(gradeBox->text());
        const QString outOf = QXUTIL::TrimEx(outOfBox->text());
        if (!grade.isEmpty() && GMath::readsAsNumber(grade) && (outOf.isEmpty() || !GMath::readsAsNumber(outOf)))
            enforceOutOf();
    });
}

void CVGradeSanityCheck::enforceOutOf()
{
    guarded("CVGradeSanityCheck", "enforceOutOf", [&] {
        auto* gradeBox = qobject_cast<QLineEdit*>(m_rGrade.data());
        auto* outOfBox = qobject_cast<QLineEdit*>(m_rOutOf.data());
        if (!gradeBox || !outOfBox)
            return;
        CRegistry registry;
        registry.OpenKey(GApp::RegistryRootKey());
        if (registry.ValueExists(GApp::RegistryRootKey(), QStringLiteral("GradeScale"), HKEY_CURRENT_USER)) {
            outOfBox->setText(registry.ReadString(QStringLiteral("GradeScale")));
        } else {
            CVGradeOutOfView view(gradeBox->window());
            const float scale = view.getGradeScale(gradeBox->text());
            // Closed without an answer: the scale box stays as it was.
            if (scale > 0)
                outOfBox->setText(QString::number(qlonglong(scale)));
        }
        registry.CloseKey();
    });
}
