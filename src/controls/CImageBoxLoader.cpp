/*
 * Serves pictures to an HTML view from the program's IMAGE resources. Create ties the view's load
 * signal to the handler, which reads the resource id out of the requested address and writes the
 * bytes into the request itself. A request for other data or another kind of address is left as it
 * came.
 */
#include "controls/CImageBoxLoader.h"

#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "core/QXUTIL.h"
#include "widgets/html/HtmlView.h"
#include "services/GUrl.h"

#include <limits>

namespace {

const QString kScheme = QStringLiteral("resid:");
const QString kImageType = QStringLiteral("IMAGE");

// The whole number at the start of the text, leading blanks aside; 0 without digits.
qint32 leadingNumber(const QString& text)
{
    // Wider than the result, so that a number past the 32-bit limit is noticed before it can
    // overflow: 2147483648 gives 0, not a negative id.
    qint64 value = 0;
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i) {
        value = value * 10 + (text.at(i).unicode() - '0');
        if (value > std::numeric_limits<qint32>::max())
            return 0;
    }
    return static_cast<qint32>(value);
}

} // namespace

void CImageBoxLoader::Create(HtmlView* browser)
{
    guarded("CImageBoxLoader", "IHtmlResLoader_Create", [&] {
        // Without this, a loader bound to a second view would still answer the first one.
        if (m_rBrowser)
            disconnect(m_rBrowser, nullptr, this, nullptr);
        m_rBrowser = browser;
        if (browser)
            connect(browser, &HtmlView::OnLoadData, this, &CImageBoxLoader::m_rBrowser_OnLoadData);
    });
}

qint32 CImageBoxLoader::resourceId(const QString& url)
{
    const QString name = QXUTIL::TrimEx(GUrl::GetFilename(url));
    if (!name.startsWith(kScheme))
        return -1;
    // "resid:12" gives 12, and so does "resid:12abc", as reading stops at the first non-digit.
    return leadingNumber(name.mid(kScheme.size()));
}

void CImageBoxLoader::m_rBrowser_OnLoadData(HtmlLoadRequest* request)
{
    guarded("CImageBoxLoader", "m_rBrowser_OnLoadData", [&] {
        if (!request || request->dataType != HtmlView::Image)
            return;
        const qint32 id = resourceId(request->url);
        if (id < 0)
            return;
        // Checked before the request is touched, so an unknown id leaves it unanswered.
        if (GString::resourcePath(id, kImageType).isEmpty())
            raiseError(vbObjectError + 1, QStringLiteral("CImageBoxLoader"),
                       QStringLiteral("There is no IMAGE resource ") + QString::number(id));
        request->data = GString::rcBytes(id, kImageType);
        request->answered = true;
    });
}
