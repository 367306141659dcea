#include "services/GHyperMessageBox.h"

#include "core/ErrorGuard.h"
#include "services/CHyperMessageBox.h"
#include "services/CHyperYesNoBox.h"

namespace GHyperMessageBox {

void ShowMsg(const QString& header, const QString& text)
{
    guarded("GHyperMessageBox", "ShowMsg", [&] {
        CHyperMessageBox box;
        box.ShowMessage(header, text);
    });
}

qint32 getYesOrNo(const QString& header, const QString& text)
{
    return guarded("GHyperMessageBox", "getYesOrNo", qint32(0), [&] {
        CHyperYesNoBox box;
        return box.getAnswer(header, text);
    });
}

} // namespace GHyperMessageBox
