/*
 * Builds the start-up window in two phases: the constructor lays out the labels from a Design
 * while the picture decodes, and Load collects the picture, sizes the window to it, fills in the
 * texts and shows it. A timer then raises the opacity held by the CAlphaBlendForm until it reaches
 * 255. Ticks before Load or after Unload change nothing, because the blend object exists only
 * between the two. A derived splash changes places, colours and pace by handing another Design to
 * the protected constructor.
 */
#include "dialogs/CSplash.h"

#include "AppVersion.h"
#include "controls/GUnits.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "dialogs/GDialogLook.h"
#include "services/GApp.h"
#include "services/GUtil.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <cmath>
#include <system_error>

namespace {

constexpr int kTimerInterval = 40;
constexpr int kOpaque = 255;
constexpr int kTwipsPerInch = 1440;

// Decodes a picture on a thread of its own; where no thread can be had, at once.
std::future<QImage> decodeAside(const QByteArray& data)
{
    // std::async throws system_error when no thread can be started. The fallback decodes in the
    // caller and returns a future that is already filled, so Load treats both cases alike.
    try {
        return std::async(std::launch::async, [data] { return QImage::fromData(data); });
    } catch (const std::system_error&) {
        std::promise<QImage> decoded;
        decoded.set_value(QImage::fromData(data));
        return decoded.get_future();
    }
}

} // namespace

CSplash::Design CSplash::splashDesign()
{
    // Rectangles are in twips, 1440 to the inch: a width of 2835 is 189 pixels at 96 dots per
    // inch.
    Design d;
    d.name = QStringLiteral("CSplash");
    d.copyright = {QRect(300, 3840, 2835, 375), Qt::white, GDialogLook::font(QStringLiteral("Arial"), 8.25)};
    d.warning = {QRect(3240, 3780, 4335, 435), Qt::white, GDialogLook::font(QStringLiteral("Arial"), 6.75),
                 Qt::AlignLeft | Qt::AlignTop, true};
    d.version = {QRect(60, 2940, 2655, 195), Qt::black, GDialogLook::font(QStringLiteral("Verdana"), 9.75)};
    return d;
}

CSplash::CSplash(QWidget* parent)
    : CSplash(splashDesign(), parent)
{
}

CSplash::CSplash(const Design& design, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , m_design(design)
{
    guarded(design.name.toUtf8().constData(), "Form_Initialize", [&] {
        setObjectName(design.name);
        // The picture decodes while the labels below look up their fonts, the other slow
        // step of the start before the main window.
        m_pictureDecoding = decodeAside(GApp::SplashData());
        setAttribute(Qt::WA_TranslucentBackground, false);
        GDialogLook::paintWhite(this);
        // A provisional size, 513 by 289 pixels at 96 dots per inch. It stays when Load gets no
        // picture.
        resize(GUnits::toPixelsX(7695, this), GUnits::toPixelsY(4335, this));

        m_timer1 = new QTimer(this);
        m_timer1->setInterval(kTimerInterval);
        connect(m_timer1, &QTimer::timeout, this, &CSplash::Timer1_Timer);
        m_lblCopyright = new QLabel(this);
        m_lblCopyright->setObjectName(QStringLiteral("lblCopyright"));
        m_lblCopyright->setText(QStringLiteral("© 2005-2025 ") + QStringLiteral(BM_COMPANY_NAME));
        placeLabel(m_lblCopyright, design.copyright);
        m_lblWarning = new QLabel(this);
        m_lblWarning->setObjectName(QStringLiteral("lblWarning"));
        placeLabel(m_lblWarning, design.warning);
        m_lblVersion = new QLabel(this);
        m_lblVersion->setObjectName(QStringLiteral("lblVersion"));
        placeLabel(m_lblVersion, design.version);
        if (design.timerFromStart)
            m_timer1->start();
    });
}

// A future from std::async waits in its destructor, so a decode that Load never collected is
// finished before the window is gone.
CSplash::~CSplash() = default;

void CSplash::placeLabel(QLabel* label, const LabelDesign& design)
{
    // The font goes in first because the smallest height below is measured with it.
    label->setFont(design.font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, design.color);
    label->setPalette(palette);
    label->setAlignment(design.alignment);
    label->setWordWrap(design.wordWrap);
    label->setAttribute(Qt::WA_TranslucentBackground);
    const QRect r = design.twips;
    // A label never gets less height than one line of its font.
    const int height = std::max(GUnits::toPixelsY(r.height(), this), label->fontMetrics().height());
    label->setGeometry(GUnits::toPixelsX(r.x(), this), GUnits::toPixelsY(r.y(), this),
                       GUnits::toPixelsX(r.width(), this), height);
}

QSize CSplash::pictureTwips(const QImage& picture)
{
    // Pictures keep their resolution in whole dots per metre: 3780 is 96 dots per inch.
    const auto dpi = [](int dotsPerMeter) {
        // Rounding brings back the whole number of dots: 3780 * 0.0254 is 96.012 and gives 96. A
        // picture without a resolution counts as 96.
        return dotsPerMeter > 0 ? static_cast<double>(std::lround(dotsPerMeter * 0.0254)) : 96.0;
    };
    const double dpiX = dpi(picture.dotsPerMeterX());
    const double dpiY = dpi(picture.dotsPerMeterY());
    // A picture 513 pixels wide at 96 dots per inch gives 513 * 1440 / 96 = 7695 twips.
    return QSize(static_cast<int>(std::lround(picture.width() * kTwipsPerInch / dpiX)),
                 static_cast<int>(std::lround(picture.height() * kTwipsPerInch / dpiY)));
}

QString CSplash::versionText()
{
    return GString::rcString(8452) + QStringLiteral("  ") + QString::number(GApp::versionMajor()) + QLatin1Char('.')
        + QString::number(GApp::versionMinor()) + QLatin1Char(' ') + GString::rcString(8453) + QLatin1Char(' ')
        + QString::number(GApp::versionRevision());
}

// Each part is a step of its own, so without a picture the window still appears with its labels.
// The picture comes first because the notice below is stretched to the window's final height.
void CSplash::Load()
{
    GDialogLook::preparingStep([&] {
        // get() waits for a decode still running and leaves the future invalid, so a second Load
        // takes the picture from GApp::Splash().
        m_picture = m_pictureDecoding.valid() ? m_pictureDecoding.get() : GApp::Splash();
        if (m_picture.isNull())
            return;
        const QSize twips = pictureTwips(m_picture);
        resize(GUnits::toPixelsX(twips.width(), this), GUnits::toPixelsY(twips.height(), this));
    });
    GDialogLook::preparingStep([&] { m_lblVersion->setText(versionText()); });
    GDialogLook::preparingStep([&] {
        m_lblWarning->setText(GString::rcString(8449));
        // The notice takes the room down to the picture's edge.
        m_lblWarning->resize(m_lblWarning->width(), std::max(m_lblWarning->height(), height() - m_lblWarning->y()));
    });
    GDialogLook::preparingStep([&] {
        // The blend is set to 0 before show(), so the window does not flash up opaque.
        m_blend = std::make_unique<CAlphaBlendForm>();
        m_blend->Create(this, 0);
        GUtil::centerOnScreen(this);
        show();
        if (!m_design.timerFromStart)
            m_timer1->start();
        // repaint() draws at once, without waiting for the event loop to run again.
        if (m_design.repaintAfterShow)
            repaint();
    });
}

void CSplash::Unload()
{
    guarded(m_design.name.toUtf8().constData(), "Form_Unload", [&] {
        m_blend.reset();
        m_timer1->stop();
        hide();
        if (m_design.yieldOnUnload) {
            // Pending events run inside this call, so other slots may be entered before Unload
            // returns.
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        }
    });
}

void CSplash::Timer1_Timer()
{
    guarded(m_design.name.toUtf8().constData(), "Timer1_Timer", [&] {
        if (!isVisible() || !m_blend)
            return;
        const int t = m_blend->Transparency();
        int next = kOpaque;
        // With step 40 and limit 216 the values run 0, 40, 80, 120, 160, 200, 240, then 255 with
        // the timer stopped: seven ticks, about 280 ms. Keep limit + step at 256 or less, so that
        // the last step, here from 215 at most, stays within 255.
        if (t < m_design.lastStepBelow) {
            next = t + m_design.step;
        } else {
            m_timer1->stop();
        }
        m_blend->setTransparency(next);
    });
}

int CSplash::Transparency() const { return m_blend ? m_blend->Transparency() : 0; }

bool CSplash::fading() const { return m_timer1 && m_timer1->isActive(); }

void CSplash::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    // The picture is stretched to the window, so rounding in the twips conversion leaves no gap at
    // the edges.
    painter.drawImage(rect(), m_picture);
}
