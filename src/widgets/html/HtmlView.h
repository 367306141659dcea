#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

class QTextBrowser;

// One request of the view for a resource that a page names.
struct HtmlLoadRequest {
    int dataType = 0;  // HtmlView::DataType
    QString url;       // the address as the page writes it
    QByteArray data;   // the host's answer
    bool answered = false;
};

// An HTML page view. Pages are loaded from text and have no base location: every picture
// and style sheet they name is asked of the host (OnLoadData), and whatever the host
// leaves unanswered is looked for as a local file. A style sheet is asked for when the page
// links it with type="text/css". Link clicks are never followed by the view: each one is
// reported with its href exactly as the page writes it.
class HtmlView : public QWidget {
    Q_OBJECT

public:
    enum DataType { Html = 0, Image = 1, Style = 2 };

    explicit HtmlView(QWidget* parent = nullptr);
    ~HtmlView() override;

    void loadHtml(const QString& html);
    QString html() const;
    // The page's visible text.
    QString plainText() const;
    // Without scroll bars or a document margin: for a page that only shows a picture.
    void setBare(bool bare);
    // The least width the page is laid out at: a narrower view scrolls sideways instead of
    // squeezing the page's columns to a letter each. 0, the default, has no least width.
    void setMinimumPageWidth(int width);
    QTextBrowser* textBrowser() const { return m_browser; }

signals:
    // Answer by filling request->data and setting request->answered.
    void OnLoadData(HtmlLoadRequest* request);
    void HyperlinkClick(const QString& href);

private:
    friend class HtmlViewBrowser;
    QVariant requestResource(int type, const QUrl& name, bool& answered);
    void reportLink(const QString& href);

    QTextBrowser* m_browser = nullptr;
};
