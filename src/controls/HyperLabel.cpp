#include "controls/HyperLabel.h"

#include "controls/CColor.h"
#include "controls/CLabelPainter.h"
#include "controls/CMarkupParser.h"
#include "controls/CRectangle.h"
#include "controls/GUnits.h"
#include "core/CDString.h"
#include "core/CException.h"
#include "core/CString.h"
#include "core/ErrorGuard.h"
#include "widgets/syscolors/SysColors.h"
#include "services/GUrl.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <cmath>

namespace {

constexpr int kGrowthTwips = 500;
constexpr int kWebCaptionRoom = 16000;

int roundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

QFont defaultHeaderFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(10);
    return font;
}

[[noreturn]] void typeMismatch(const QString& name)
{
    raiseError(13, QStringLiteral("HyperLabel"), QStringLiteral("Type mismatch: ") + name);
}

bool readBool(const QVariant& v, const QString& name)
{
    if (v.typeId() == QMetaType::Bool || GVariant::isNumber(v))
        return v.toBool();
    typeMismatch(name);
}

qint32 readLong(const QVariant& v, const QString& name)
{
    bool ok = false;
    const qint64 value = v.toLongLong(&ok);
    if (!ok || v.typeId() == QMetaType::QString || value < INT32_MIN || value > INT32_MAX)
        typeMismatch(name);
    return static_cast<qint32>(value);
}

QFont readFont(const QVariant& v, const QString& name)
{
    if (v.typeId() != QMetaType::QFont)
        typeMismatch(name);
    return v.value<QFont>();
}

QString readText(const QVariant& v, const QString& name)
{
    if (v.typeId() != QMetaType::QString)
        typeMismatch(name);
    return v.toString();
}

} // namespace

HyperLabel::HyperLabel(QWidget* parent, const QString& name) : QWidget(parent)
{
    setObjectName(name);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    ReadProperties({});
}

HyperLabel::~HyperLabel() = default;

// The default style, the colour table (the markup's, shared) and an unbound label painter
// come and go together; making them freezes the label until its settings are in place.
void HyperLabel::makeWorkingObjects()
{
    if (m_defaultStyle && m_parser && m_labelPainter)
        return;
    m_frozen = true;
    if (!m_parser)
        m_parser = std::make_unique<CMarkupParser>();
    m_defaultStyle = std::make_unique<CTextStyle>();
    m_defaultStyle->setBold(m_font.bold());
    m_defaultStyle->setItalic(m_font.italic());
    m_defaultStyle->setName(m_font.family());
    m_defaultStyle->setSize(static_cast<float>(m_font.pointSizeF()));
    m_defaultStyle->setUnderline(m_font.underline());
    m_defaultStyle->setColor(CColor::fromQColor(palette().color(QPalette::WindowText)));
    m_labelPainter = std::make_shared<CLabelPainter>();
}

// ---- settings -------------------------------------------------------------------------

void HyperLabel::ReadProperties(const QVariantMap& bag)
{
    guarded("HyperLabel", "ReadProperties", [&] {
        makeWorkingObjects();
        m_frozen = true;
        const QWidget* container = parentWidget();
        const QPalette containerPalette = container ? container->palette() : QApplication::palette();
        const auto value = [&](const char* name, const QVariant& fallback) {
            const auto found = bag.constFind(QLatin1String(name));
            return found == bag.constEnd() ? fallback : found.value();
        };
        const auto colour = [](const QColor& c) { return QVariant(CColor::fromQColor(c)); };

        setAutoNavigate(readBool(value("AutoNavigate", true), QStringLiteral("AutoNavigate")));
        setAutoSize(readBool(value("AutoSize", false), QStringLiteral("AutoSize")));
        setBackColor(readLong(value("BackColor", colour(containerPalette.color(QPalette::Window))),
                              QStringLiteral("BackColor")));
        setForeColor(readLong(value("ForeColor", colour(containerPalette.color(QPalette::WindowText))),
                              QStringLiteral("ForeColor")));
        setFont(readFont(value("Font", container ? container->font() : QApplication::font()),
                         QStringLiteral("Font")));
        setCaption(readText(value("Caption", QString()), QStringLiteral("Caption")));
        setBorderStyle(readLong(value("BorderStyle", 0), QStringLiteral("BorderStyle")));
        setBorderColor(readLong(value("BorderColor", 0), QStringLiteral("BorderColor")));
        setHorizontalMargin(readLong(value("HorizontalMargin", 0), QStringLiteral("HorizontalMargin")));
        setVerticalMargin(readLong(value("VerticalMargin", 0), QStringLiteral("VerticalMargin")));
        setHeader(readBool(value("Header", false), QStringLiteral("Header")));
        setHeaderCaption(readText(value("HeaderCaption", objectName() + QStringLiteral(" Header")),
                                  QStringLiteral("HeaderCaption")));
        m_headerFont = readFont(value("HeaderFont", defaultHeaderFont()), QStringLiteral("HeaderFont"));
        setHeaderFontColor(readLong(value("HeaderFontColor", 16777215), QStringLiteral("HeaderFontColor")));
        setUrlLinkColor(readLong(value("UrlLinkColor", 16711680), QStringLiteral("UrlLinkColor")));
        setCollapsed(readBool(value("Collapsed", false), QStringLiteral("Collapsed")));
        setAutoHeight(readBool(value("AutoHeight", false), QStringLiteral("AutoHeight")));
        m_frozen = false;
        parseCaption();
        paintCaption();
    });
}

QVariantMap HyperLabel::WriteProperties() const
{
    return {
        {QStringLiteral("Caption"), m_caption},
        {QStringLiteral("AutoNavigate"), m_autoNavigate},
        {QStringLiteral("AutoSize"), m_autoSize},
        {QStringLiteral("BackColor"), m_backColor},
        {QStringLiteral("ForeColor"), ForeColor()},
        {QStringLiteral("Font"), m_font},
        {QStringLiteral("BorderStyle"), m_borderStyle},
        {QStringLiteral("BorderColor"), m_borderColor},
        {QStringLiteral("HorizontalMargin"), m_horizontalMargin},
        {QStringLiteral("VerticalMargin"), m_verticalMargin},
        {QStringLiteral("Header"), m_header},
        {QStringLiteral("HeaderCaption"), m_headerCaption},
        {QStringLiteral("HeaderFont"), m_headerFont},
        {QStringLiteral("HeaderFontColor"), m_headerFontColor},
        {QStringLiteral("Collapsed"), m_collapsed},
        {QStringLiteral("UrlLinkColor"), m_urlLinkColor},
        {QStringLiteral("AutoHeight"), m_autoHeight},
    };
}

// ---- properties -----------------------------------------------------------------------

void HyperLabel::propertyChanged(const QString& name)
{
    if (m_labelPainter)
        m_labelPainter->OnPropertyChange(name);
    emit OnPropertyChange(name);
}

void HyperLabel::paintingPropertyChanged(const QString& name)
{
    parseCaption();
    propertyChanged(name);
    paintCaption();
}

void HyperLabel::setBackColor(qint32 value)
{
    m_backColor = value;
    paintingPropertyChanged(QStringLiteral("BackColor"));
}

qint32 HyperLabel::ForeColor() const { return m_defaultStyle ? m_defaultStyle->Color() : 0; }

void HyperLabel::setForeColor(qint32 value)
{
    makeWorkingObjects();
    m_defaultStyle->setColor(value);
    paintingPropertyChanged(QStringLiteral("ForeColor"));
}

void HyperLabel::setFont(const QFont& value)
{
    makeWorkingObjects();
    m_font = value;
    QWidget::setFont(value);
    m_defaultStyle->setBold(value.bold());
    m_defaultStyle->setItalic(value.italic());
    m_defaultStyle->setName(value.family());
    m_defaultStyle->setSize(static_cast<float>(value.pointSizeF()));
    m_defaultStyle->setUnderline(value.underline());
    paintingPropertyChanged(QStringLiteral("Font"));
}

void HyperLabel::setBorderStyle(qint32 value)
{
    m_borderStyle = value;
    paintingPropertyChanged(QStringLiteral("BorderStyle"));
}

void HyperLabel::setBorderColor(qint32 value)
{
    m_borderColor = value;
    paintingPropertyChanged(QStringLiteral("BorderColor"));
}

void HyperLabel::setHorizontalMargin(qint32 value)
{
    m_horizontalMargin = value;
    paintingPropertyChanged(QStringLiteral("HorizontalMargin"));
}

void HyperLabel::setVerticalMargin(qint32 value)
{
    m_verticalMargin = value;
    paintingPropertyChanged(QStringLiteral("VerticalMargin"));
}

void HyperLabel::setHeader(bool value)
{
    m_header = value;
    paintingPropertyChanged(QStringLiteral("Header"));
}

void HyperLabel::setHeaderCaption(const QString& value)
{
    m_headerCaption = value;
    paintingPropertyChanged(QStringLiteral("HeaderCaption"));
}

void HyperLabel::setHeaderFont(const QFont& value)
{
    m_headerFont = value;
    paintingPropertyChanged(QStringLiteral("HeaderFont"));
}

void HyperLabel::setHeaderFontColor(qint32 value)
{
    m_headerFontColor = value;
    paintingPropertyChanged(QStringLiteral("HeaderFontColor"));
}

void HyperLabel::setUrlLinkColor(qint32 value)
{
    m_urlLinkColor = value;
    paintingPropertyChanged(QStringLiteral("UrlLinkColor"));
}

void HyperLabel::setAutoSize(bool value)
{
    if (value == m_autoSize)
        return;
    m_autoSize = value;
    paintingPropertyChanged(QStringLiteral("AutoSize"));
}

void HyperLabel::setCaption(const QString& value)
{
    if (value == m_caption)
        return;
    // The label is not redrawn piecemeal while its caption changes. Only the label's own
    // switch is restored: copying a switch inherited from a frozen parent would keep the
    // label frozen after the parent thaws.
    const bool updating = !testAttribute(Qt::WA_ForceUpdatesDisabled);
    setUpdatesEnabled(false);
    m_caption = CMarkupParser::normalise(value);
    parseCaption();
    emit OnCaptionChange(value);
    propertyChanged(QStringLiteral("Caption"));
    paintCaption();
    setUpdatesEnabled(updating);
}

void HyperLabel::setAutoHeight(bool value)
{
    m_autoHeight = value;
    parseCaption();
    paintCaption();
    propertyChanged(QStringLiteral("AutoHeight"));
}

void HyperLabel::setAutoNavigate(bool value)
{
    m_autoNavigate = value;
    propertyChanged(QStringLiteral("AutoNavigate"));
}

void HyperLabel::setCollapsed(bool value)
{
    if (value == m_collapsed || !m_header)
        return;
    if (value) {
        m_expandedHeight = height();
        m_collapsed = true;
        resize(width(), roundEven(HeaderHeight() / twipsPerPixelY()));
    } else {
        m_collapsed = false;
        resize(width(), m_expandedHeight);
    }
    propertyChanged(QStringLiteral("Collapsed"));
    paintCaption();
}

QString HyperLabel::Hint() const { return toolTip(); }
void HyperLabel::setHint(const QString& value) { setToolTip(value); }

// ---- measures -------------------------------------------------------------------------

double HyperLabel::twipsPerPixelX() const { return double(GUnits::TwipsPerInch) / qMax(1, logicalDpiX()); }
double HyperLabel::twipsPerPixelY() const { return double(GUnits::TwipsPerInch) / qMax(1, logicalDpiY()); }
qint32 HyperLabel::innerHeight() const { return roundEven(height() * twipsPerPixelY()); }
qint32 HyperLabel::innerWidth() const { return roundEven(width() * twipsPerPixelX()); }

qint32 HyperLabel::HeaderHeight() const
{
    return guarded("HyperLabel", "HeaderHeight", 0, [&] {
        if (!m_labelPainter)
            raiseError(91, QStringLiteral("HyperLabel"),
                       QStringLiteral("Object variable or With block variable not set"));
        return roundEven(m_labelPainter->HeaderHeight() * twipsPerPixelY());
    });
}

qint32 HyperLabel::HeaderTextWidth() const
{
    if (!m_header || !m_labelPainter)
        return 0;
    return m_labelPainter->HeaderTextWidth();
}

qint32 HyperLabel::TextAreaHeight() const
{
    if (m_collapsed)
        return 0;
    return innerHeight() - 2 * m_verticalMargin - 2 * m_borderStyle;
}

qint32 HyperLabel::TextAreaWidth() const
{
    return innerWidth() - 2 * m_horizontalMargin - 2 * m_borderStyle;
}

bool HyperLabel::allTextDisplayed() const
{
    if (m_header)
        return innerHeight() - HeaderHeight() > 0;
    return innerHeight() - m_borderStyle - m_verticalMargin > 0;
}

qint32 HyperLabel::TextWidth(const QString& aString) const
{
    return roundEven(QFontMetrics(m_font, this).horizontalAdvance(aString) * twipsPerPixelX());
}

QString HyperLabel::ConvertWinColor(qint32 nColor) const
{
    CColor color;
    color.setAsOleColor(nColor < 0 ? SysColors::sysColor(nColor & 0xFF) : nColor & 0xFFFFFF);
    return color.asHtml()->Text();
}

void HyperLabel::loadFromWeb(const QString& sHost, const QString& sFile)
{
    guarded("HyperLabel", "loadFromWeb", [&] {
        CDString page;
        page.setCapacity(kWebCaptionRoom);
        page.loadHTTP(sHost, sFile);
        setCaption(page.toString());
    });
}

// ---- parsing and painting -------------------------------------------------------------

void HyperLabel::initPainter()
{
    m_labelPainter = std::make_shared<CLabelPainter>();
    m_labelPainter->Create(this);
}

void HyperLabel::parseCaption()
{
    if (m_frozen)
        return;
    guarded("HyperLabel", "parseCaption", [&] {
        makeWorkingObjects();
        m_links.clear();
        m_linkUnderMouse = -1;
        m_labelPainter = m_parser->parseCaption(*this, m_caption);
    });
}

void HyperLabel::addHyperLink(const CHyperlink& link) { m_links.push_back(link); }

void HyperLabel::nofSpaceForAllText(IPainter* /*rSender*/) { m_overflow = true; }

void HyperLabel::paintCaption()
{
    if (m_frozen)
        return;
    guarded("HyperLabel", "paintCaption", [&] {
        makeWorkingObjects();
        m_overflow = false;
        m_links.clear();
        m_linkUnderMouse = -1;

        const qreal ratio = devicePixelRatioF();
        m_surface = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        m_surface.setDevicePixelRatio(ratio);
        m_surface.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
        m_surface.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
        m_surface.fill(CColor::toQColor(m_backColor));
        {
            QPainter painter(&m_surface);
            painter.setRenderHint(QPainter::TextAntialiasing);
            m_hDC = &painter;
            CRectangle rect(0, 0, width(), height());
            m_labelPainter->Paint(rect);
            m_hDC = nullptr;
        }
        ++m_paints;
        update();

        if (m_autoHeight && m_overflow) {
            const int before = height();
            const int paintsBefore = m_paints;
            resize(width(), before + roundEven(kGrowthTwips / twipsPerPixelY()));
            // A height the label cannot take (a maximum, a layout) ends the growth.
            if (height() == before)
                return;
            if (m_paints == paintsBefore)
                paintCaption();
            emit OnAutoHeightChange(static_cast<float>(innerHeight() + kGrowthTwips));
        }
    });
}

void HyperLabel::paintEvent(QPaintEvent* /*event*/)
{
    if (m_surface.isNull() || m_surface.deviceIndependentSize().toSize() != size())
        paintCaption();
    QPainter painter(this);
    if (m_surface.isNull() || m_frozen)
        painter.fillRect(rect(), CColor::toQColor(m_backColor));
    else
        painter.drawImage(0, 0, m_surface);
}

void HyperLabel::resizeEvent(QResizeEvent* /*event*/)
{
    if (isVisible())
        paintCaption();
}

// ---- mouse ----------------------------------------------------------------------------

void HyperLabel::trackMouse(const QPoint& position)
{
    const qint32 x = roundEven(position.x() * twipsPerPixelX());
    const qint32 y = roundEven(position.y() * twipsPerPixelY());
    m_linkUnderMouse = -1;
    for (size_t i = 0; i < m_links.size(); ++i) {
        if (m_links[i].PosInside(x, y)) {
            m_linkUnderMouse = static_cast<int>(i);
            break;
        }
    }
    if (m_linkUnderMouse >= 0)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void HyperLabel::mouseMoveEvent(QMouseEvent* event) { trackMouse(event->position().toPoint()); }

void HyperLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    trackMouse(event->position().toPoint());
}

void HyperLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    if (m_swallowClick) {
        m_swallowClick = false;
        return;
    }
    if (!rect().contains(event->position().toPoint()))
        return;
    trackMouse(event->position().toPoint());
    if (m_linkUnderMouse < 0) {
        emit Click();
        return;
    }
    const QString target = m_links[m_linkUnderMouse].HRef();
    if (m_autoNavigate) {
        GUrl::RunUrl(target, this);
        emit Click();
    } else {
        emit HyperlinkClick(target);
    }
}

void HyperLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second release of a double click is no click of its own.
    m_pressed = event->button() == Qt::LeftButton;
    m_swallowClick = m_pressed;
    emit DblClick();
}
