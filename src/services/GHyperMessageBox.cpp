#include "services/GHyperMessageBox.h"

#include "core/ErrorGuard.h"
#include "services/GPlainBox.h"

namespace {
GHyperMessageBox::Boxes& boxes()
{
    static GHyperMessageBox::Boxes b;
    return b;
}
} // namespace

namespace GHyperMessageBox {

void setBoxes(Boxes b) { boxes() = std::move(b); }

void ShowMsg(const QString& header, const QString& text, QWidget* owner)
{
    guarded("GHyperMessageBox", "ShowMsg", [&] {
        if (boxes().showMsg)
            boxes().showMsg(header, text, owner);
        else
            GPlainBox::show(QStringLiteral("CHyperMessageBox"), GPlainBox::Icon::Information, header, text, owner);
    });
}

qint32 getYesOrNo(const QString& header, const QString& text, EDefaultAnswer byDefault, QWidget* owner)
{
    return guarded("GHyperMessageBox", "getYesOrNo", qint32(0), [&] {
        // Without the rich box nothing can ask; "no" leaves everything as it was.
        return boxes().getYesOrNo ? boxes().getYesOrNo(header, text, byDefault, owner) : qint32(7);
    });
}

} // namespace GHyperMessageBox
