#include "wizard/GWizardPage.h"

#include "core/CString.h"
#include "core/CStringList.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "core/QXUTIL.h"
#include "wizard/CMultilinePicker.h"

namespace GWizardPage {

QString selectFromList(const QString& Caption, const QString& hblMessage, const QString& sNewValue, QWidget* owner)
{
    return guarded("GWizardPage", "selectFromList", QString(), [&] {
        const auto lines = GString::CString(sNewValue)->Parse(QStringLiteral("\r\n"));
        CMultilinePicker picker(owner);
        const QString chosen = picker.getText(Caption, hblMessage, *lines);
        return QXUTIL::TrimEx(QXUTIL::RemoveHtmlMarkup(chosen));
    });
}

} // namespace GWizardPage
