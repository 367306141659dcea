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

private:
    HtmlView* m_host;
    QString m_pressedHref;
};

HtmlView::HtmlView(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_browser = new HtmlViewBrowser(this);
    m_browser->setObjectName(QStringLiteral("htmlBrowser"));
    layout->addWidget(m_browser);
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
