#pragma once

#include "controls/CHyperlink.h"
#include "controls/CTextStyle.h"
#include "controls/IRichLabel.h"

#include <QFont>
#include <QImage>
#include <QVariantMap>
#include <QWidget>
#include <memory>
#include <vector>

class CLabelPainter;
class CMarkupParser;

// The program's rich-text label: a caption in the bracket markup, an optional header band
// and border, margins, growth in 500-twip steps until the text fits (AutoHeight), collapse
// to the header band, and hyperlinks that are either reported (HyperlinkClick, with the
// lower-cased target) or opened through GUrl::RunUrl (AutoNavigate). Colours are RGB values
// (red + 256 * green + 65536 * blue); margins and heights are twips.
//
// A label made in code starts with the saved defaults applied and is ready to paint.
class HyperLabel : public QWidget, public IRichLabel {
    Q_OBJECT

public:
    explicit HyperLabel(QWidget* parent = nullptr, const QString& name = QString());
    ~HyperLabel() override;

    // Painting properties: each change parses the caption again and repaints.
    qint32 BackColor() const { return m_backColor; }
    void setBackColor(qint32 value);
    qint32 ForeColor() const override;
    void setForeColor(qint32 value);
    QFont Font() const override { return m_font; }
    // Hides QWidget::setFont: the caption's base font must go through here.
    void setFont(const QFont& value);
    qint32 BorderStyle() const override { return m_borderStyle; }
    void setBorderStyle(qint32 value);
    qint32 BorderColor() const override { return m_borderColor; }
    void setBorderColor(qint32 value);
    qint32 HorizontalMargin() const override { return m_horizontalMargin; }
    void setHorizontalMargin(qint32 value);
    qint32 VerticalMargin() const override { return m_verticalMargin; }
    void setVerticalMargin(qint32 value);
    bool Header() const override { return m_header; }
    void setHeader(bool value);
    QString HeaderCaption() const override { return m_headerCaption; }
    void setHeaderCaption(const QString& value);
    QFont HeaderFont() const override { return m_headerFont; }
    void setHeaderFont(const QFont& value);
    qint32 HeaderFontColor() const override { return m_headerFontColor; }
    void setHeaderFontColor(qint32 value);
    qint32 UrlLinkColor() const override { return m_urlLinkColor; }
    void setUrlLinkColor(qint32 value);
    // Stored and saved only.
    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool value);

    QString Caption() const { return m_caption; }
    void setCaption(const QString& value);
    bool AutoHeight() const { return m_autoHeight; }
    void setAutoHeight(bool value);
    bool AutoNavigate() const { return m_autoNavigate; }
    void setAutoNavigate(bool value);
    // Only with a header: shrinks the label to its header band, or gives the height back.
    bool Collapsed() const override { return m_collapsed; }
    void setCollapsed(bool value);
    // While frozen nothing is parsed or painted; writing only stores the flag.
    bool Frozen() const { return m_frozen; }
    void setFrozen(bool value) { m_frozen = value; }
    QString Hint() const;
    void setHint(const QString& value);

    // The header band's height in twips; 0 before it is first painted.
    qint32 HeaderHeight() const;
    // With a header: the header caption's width plus HorizontalMargin (twips); else 0.
    qint32 HeaderTextWidth() const;
    qint32 TextAreaHeight() const override;
    qint32 TextAreaWidth() const;
    bool allTextDisplayed() const;
    QString PlainCaption() const { return {}; }
    // The width in twips of the text in the label's font.
    qint32 TextWidth(const QString& aString) const;
    // HTML colour text of an RGB value, or of the system colour whose index is the low
    // byte of a negative value.
    QString ConvertWinColor(qint32 nColor) const;
    // Sets the caption to the text of "http://" host "/" file.
    void loadFromWeb(const QString& sHost, const QString& sFile);

    void Refresh() { paintCaption(); }
    void initPainter();
    void parseCaption();
    void paintCaption();

    // The label painter of the last parse (none before the first).
    const CLabelPainter* labelPainter() const { return m_labelPainter.get(); }
    // The link areas of the latest paint.
    const std::vector<CHyperlink>& hyperlinks() const { return m_links; }

    // The saved settings: applied in their reading order while frozen, then parsed and
    // painted once. Missing values take their defaults.
    void ReadProperties(const QVariantMap& bag);
    QVariantMap WriteProperties() const;

    // IRichLabel
    QPainter* hDC() const override { return m_hDC; }
    void addHyperLink(const CHyperlink& link) override;
    void nofSpaceForAllText(IPainter* rSender) override;

signals:
    void OnAutoHeightChange(float newHeight);
    void OnCaptionChange(const QString& newCaption);
    void Click();
    void DblClick();
    void HyperlinkClick(const QString& URL);
    void OnPropertyChange(const QString& sPropertyName);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void makeWorkingObjects();
    void paintingPropertyChanged(const QString& name);
    void propertyChanged(const QString& name);
    void trackMouse(const QPoint& position);
    double twipsPerPixelX() const;
    double twipsPerPixelY() const;
    qint32 innerHeight() const;
    qint32 innerWidth() const;

    QString m_caption;
    bool m_autoNavigate = true;
    bool m_autoSize = false;
    qint32 m_backColor = 0;
    QFont m_font;
    qint32 m_borderStyle = 0;
    qint32 m_borderColor = 0;
    qint32 m_horizontalMargin = 0;
    qint32 m_verticalMargin = 0;
    bool m_header = false;
    QString m_headerCaption;
    QFont m_headerFont;
    qint32 m_headerFontColor = 16777215;
    bool m_collapsed = false;
    qint32 m_urlLinkColor = 16711680;
    bool m_autoHeight = false;

    std::unique_ptr<CTextStyle> m_defaultStyle;
    std::unique_ptr<CMarkupParser> m_parser;
    std::shared_ptr<CLabelPainter> m_labelPainter;
    std::vector<CHyperlink> m_links;
    int m_linkUnderMouse = -1;
    bool m_overflow = false;
    int m_expandedHeight = 0;
    bool m_frozen = false;
    bool m_pressed = false;
    bool m_swallowClick = false;
    int m_paints = 0;
    QImage m_surface;
    QPainter* m_hDC = nullptr;
};
