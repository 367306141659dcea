#include "widgets/html/HtmlView.h"

#include <QMouseEvent>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

// The text browser that asks its host for resources and keeps the raw href of a click.
class HtmlViewBrowser : public QTextBrowser {
public:
    explicit HtmlViewBrowser(HtmlView* host)
        : QTextBrowser(host)
        , m_host(host)
    {
        setOpenLinks(false);
        setOpenExternalLinks(false);
        connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
            // The press kept the href as written; a keyboard activation has the link selected.
            QString href = m_pressedHref;
            if (href.isEmpty())
                href = textCursor().charFormat().anchorHref();
            if (href.isEmpty())
                href = url.toString();
            m_pressedHref.clear();
            m_host->reportLink(href);
        });
    }

    // Below the page's least width the page keeps that width and scrolls sideways.
    void setMinimumPageWidth(int width)
    {
        m_minimumPageWidth = width;
        fitWidth();
    }

    QVariant loadResource(int type, const QUrl& name) override
    {
        bool answered = false;
        const QVariant answer = m_host->requestResource(type, name, answered);
        if (answered)
            return answer;
        return QTextBrowser::loadResource(type, name);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        m_pressedHref = anchorAt(event->position().toPoint());
        QTextBrowser::mousePressEvent(event);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QTextBrowser::resizeEvent(event);
        fitWidth();
    }

private:
    void fitWidth()
    {
        const bool narrow = m_minimumPageWidth > 0 && viewport()->width() < m_minimumPageWidth;
        const LineWrapMode mode = narrow ? FixedPixelWidth : WidgetWidth;
        if (lineWrapMode() != mode)
            setLineWrapMode(mode);
        if (narrow && lineWrapColumnOrWidth() != m_minimumPageWidth)
            setLineWrapColumnOrWidth(m_minimumPageWidth);
    }

    HtmlView* m_host;
    QString m_pressedHref;
    int m_minimumPageWidth = 0;
};

HtmlView::HtmlView(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_browser = new HtmlViewBrowser(this);
    m_browser->setObjectName(QStringLiteral("htmlBrowser"));
    layout->addWidget(m_browser);
    setFocusProxy(m_browser);
}

HtmlView::~HtmlView() = default;

void HtmlView::loadHtml(const QString& html)
{
    // Pictures are asked for again at every load.
    m_browser->document()->clear();
    m_browser->setHtml(html);
}

QString HtmlView::html() const { return m_browser->toHtml(); }

QString HtmlView::plainText() const { return m_browser->toPlainText(); }

void HtmlView::setMinimumPageWidth(int width) { static_cast<HtmlViewBrowser*>(m_browser)->setMinimumPageWidth(width); }

void HtmlView::setBare(bool bare)
{
    m_browser->setFrameShape(bare ? QFrame::NoFrame : QFrame::StyledPanel);
    m_browser->setHorizontalScrollBarPolicy(bare ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    m_browser->setVerticalScrollBarPolicy(bare ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    m_browser->document()->setDocumentMargin(bare ? 0 : 4);
}

QVariant HtmlView::requestResource(int type, const QUrl& name, bool& answered)
{
    HtmlLoadRequest request;
    switch (type) {
    case QTextDocument::HtmlResource: request.dataType = Html; break;
    case QTextDocument::ImageResource: request.dataType = Image; break;
    case QTextDocument::StyleSheetResource: request.dataType = Style; break;
    default: return QVariant();
    }
    request.url = name.toString();
    emit OnLoadData(&request);
    answered = request.answered;
    if (!answered)
        return QVariant();
    if (request.dataType == Style)
        return QString::fromUtf8(request.data);
    return request.data;
}

void HtmlView::reportLink(const QString& href) { emit HyperlinkClick(href); }
