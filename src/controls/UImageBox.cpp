#include "controls/UImageBox.h"

#include "controls/CColor.h"
#include "controls/CImageBoxLoader.h"
#include "core/CString.h"
#include "core/ErrorGuard.h"
#include "core/QXUTIL.h"
#include "widgets/html/HtmlView.h"

#include <QResizeEvent>
#include <QTextBrowser>

namespace {

const QString kTemplate = QStringLiteral(
    "<html><head><style>body {margin:0;}</style> </head><body bgcolor=\"%BGCOLOR\"><img src=\"%IMAGE_URL\" > "
    "</body></html>");

} // namespace

UImageBox::UImageBox(QWidget* parent)
    : QWidget(parent)
{
    m_htmDisplay = new HtmlView(this);
    m_htmDisplay->setObjectName(QStringLiteral("htmDisplay"));
    m_htmDisplay->setBare(true);
    // A picture is no place to type: Tab passes it by.
    m_htmDisplay->textBrowser()->setFocusPolicy(Qt::NoFocus);
}

UImageBox::~UImageBox() = default;

void UImageBox::loadImageFromRes(qint32 id)
{
    guarded("UImageBox", "loadImageFromRes", [&] {
        m_loader = std::make_unique<CImageBoxLoader>();
        m_loader->Create(m_htmDisplay);
        m_htmDisplay->loadHtml(getHtml(QStringLiteral("resid:") + QString::number(id)));
    });
}

void UImageBox::loadImageFromFile(const QString& sPath)
{
    guarded("UImageBox", "loadImageFromFile", [&] { m_htmDisplay->loadHtml(getHtml(sPath)); });
}

void UImageBox::forceBackColorTo(qint32 value)
{
    guarded("UImageBox", "forceBackColorTo", [&] {
        m_forcedBackColor = value;
        m_backColorForced = true;
    });
}

QString UImageBox::getHtml(const QString& imageUrl) const
{
    return guarded("UImageBox", "getHtml", QString(), [&] {
        QString page = QXUTIL::ReplaceString(kTemplate, QStringLiteral("%IMAGE_URL"), imageUrl);
        qint32 backColor = m_forcedBackColor;
        if (!m_backColorForced) {
            const QWidget* holder = parentWidget() ? parentWidget() : this;
            backColor = CColor::fromQColor(holder->palette().color(holder->backgroundRole()));
        }
        CColor color;
        color.setAsOleColor(backColor);
        return QXUTIL::ReplaceString(page, QStringLiteral("%BGCOLOR"), color.asHtml()->Text());
    });
}

void UImageBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    try {
        m_htmDisplay->setGeometry(0, 0, width(), height());
    } catch (...) {
    }
}
