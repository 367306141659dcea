#include "widgets/html/HtmlView.h"

#include <QMouseEvent>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

// The text browser that asks its host for resources and keeps the raw href of a click.
namespace {

// The href of the link the keyboard is on (its anchor selected); empty when none.
QString linkUnderKeyboard(const QTextBrowser* browser)
{
    const QTextCursor selected = browser->textCursor();
    if (!selected.hasSelection())
        return {};
    QTextCursor probe(browser->document());
    probe.setPosition(selected.selectionStart() + 1);
    return probe.charFormat().isAnchor() ? probe.charFormat().anchorHref() : QString();
}

// Puts the keyboard on the first link to the href, its text selected as Tab selects it.
void selectLink(QTextBrowser* browser, const QString& href)
{
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        int start = -1;
        int end = -1;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const bool inLink = fragment.charFormat().isAnchor() && fragment.charFormat().anchorHref() == href;
            if (inLink && start < 0)
                start = fragment.position();
            if (inLink)
                end = fragment.position() + fragment.length();
            else if (start >= 0)
                break;
        }
        if (start >= 0) {
            QTextCursor cursor(browser->document());
            cursor.setPosition(start);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            browser->setTextCursor(cursor);
            return;
        }
    }
}

} // namespace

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
    // Leaving the page drops the selection of its link (Qt's way): the link is kept
    // here and taken up again when the keyboard comes back other than by Tab (a
    // window closed, F6 round the panes), or else the first link is. Tab enters at the first link.
    void focusOutEvent(QFocusEvent* event) override
    {
        m_keptLink = linkUnderKeyboard(this);
        QTextBrowser::focusOutEvent(event);
    }
    void focusInEvent(QFocusEvent* event) override
    {
        QTextBrowser::focusInEvent(event);
        const Qt::FocusReason reason = event->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::MouseFocusReason
            && !textCursor().hasSelection()) {
            // Nothing kept (the program just started): the first link, so the focus shows.
            if (!m_keptLink.isEmpty())
                selectLink(this, m_keptLink);
            else if (hasLink())
                focusNextPrevChild(true);
        }
        m_keptLink.clear();
    }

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
    bool hasLink() const
    {
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isAnchor())
                    return true;
        return false;
    }

    void fitWidth()
    {
        const bool narrow = m_minimumPageWidth > 0 && viewport()->width() < m_minimumPageWidth;
        const LineWrapMode mode = narrow ? FixedPixelWidth : WidgetWidth;
        if (lineWrapMode() != mode)
            setLineWrapMode(mode);
        if (narrow && lineWrapColumnOrWidth() != m_minimumPageWidth)
            setLineWrapColumnOrWidth(m_minimumPageWidth);
    }

    QString m_keptLink;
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
    // The page shown again (a section just edited) keeps the keyboard on its link.
    const QString link = linkUnderKeyboard(m_browser);
    // Pictures are asked for again at every load.
    m_browser->document()->clear();
    m_browser->setHtml(html);
    if (!link.isEmpty())
        selectLink(m_browser, link);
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
