#include "wizard/CSimpleHelp.h"

#include "controls/CWindowTree.h"
#include "controls/GUnits.h"
#include "core/ErrorGuard.h"
#include "widgets/html/HtmlView.h"
#include "core/GString.h"
#include "services/GFileSystem.h"
#include "wizard/CWizard.h"
#include "wizard/GCheckContext.h"
#include "wizard/GHelp.h"
#include "wizard/IHelpObserver.h"

#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace {
constexpr int kCaption = 8995;
constexpr int kTemplate = 301;
constexpr int kStyleSheet = 300;
constexpr int kWideScreen = 800;
constexpr int kSimpleHelpWidth = 9060;
constexpr int kSimpleHelpHeight = 6150;

QRect workArea(const QWidget* near)
{
    QScreen* screen = near && near->screen() ? near->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}
} // namespace

// The help window's form: the HTML view filling a picture box; its close box
// unloads it.
class CSimpleHelpForm : public QWidget {
public:
    explicit CSimpleHelpForm(CSimpleHelp* owner)
        : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
          m_owner(owner)
    {
        setObjectName(QStringLiteral("CSimpleHelp"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        picContainer = new QWidget(this);
        picContainer->setObjectName(QStringLiteral("picContainer"));
        layout->addWidget(picContainer);
        auto* inner = new QVBoxLayout(picContainer);
        inner->setContentsMargins(0, 0, 0, 0);
        browser = new HtmlView(picContainer);
        browser->setObjectName(QStringLiteral("browser"));
        inner->addWidget(browser);
        resize(GUnits::toPixelsX(kSimpleHelpWidth, this), GUnits::toPixelsY(kSimpleHelpHeight, this));
    }

    QWidget* picContainer = nullptr;
    HtmlView* browser = nullptr;
    bool unloading = false;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        if (!unloading)
            m_owner->unload();
    }

private:
    CSimpleHelp* m_owner;
};

CSimpleHelp::CSimpleHelp() = default;

CSimpleHelp::~CSimpleHelp()
{
    delete m_form.data();
}

void CSimpleHelp::load()
{
    if (m_form)
        return;
    guarded("CSimpleHelp.frm", "Form_Load", [&] {
        auto* form = new CSimpleHelpForm(this);
        m_form = form;
        form->setWindowTitle(GString::rcString(kCaption));
        QObject::connect(form->browser, &HtmlView::OnLoadData, form,
                         [this](HtmlLoadRequest* request) { onLoadData(request); });
    });
}

QWidget* CSimpleHelp::form()
{
    load();
    return m_form;
}

bool CSimpleHelp::isLoaded() const
{
    return !m_form.isNull() && !m_form->unloading;
}

HtmlView* CSimpleHelp::browser() const
{
    return m_form ? m_form->browser : nullptr;
}

void CSimpleHelp::Create(CWizard* rWizard)
{
    guarded("CSimpleHelp", "IHelpWindow_Create", [&] {
        QWidget* anchor = rWizard ? rWizard->form() : nullptr;
        const int code = workArea(anchor).right() + 1 >= kWideScreen ? 2 : 0;
        attach(anchor, code);
    });
}

void CSimpleHelp::attach(QWidget* rAnchor, int Position)
{
    guarded("CSimpleHelp", "IHelpWindow_attach", [&] {
        m_anchor = rAnchor;
        m_position = Position;
        place();
    });
}

namespace {

// A shown window whose frame the window manager has not reported yet.
bool frameUnknown(const QWidget* anchor)
{
    return anchor->isWindow() && anchor->isVisible() && anchor->frameGeometry() == anchor->geometry()
        && !anchor->testAttribute(Qt::WA_DontShowOnScreen)
        && QGuiApplication::platformName() == QLatin1String("xcb");
}

// Places the help again once the window manager has framed a freshly shown
// anchor: until then the anchor's frame is unknown and the help would cover
// its lower edge.
class FrameWatch : public QObject {
public:
    FrameWatch(QWidget* anchor, std::function<void()> replace) : QObject(anchor), m_replace(std::move(replace))
    {
        anchor->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* anchor = qobject_cast<QWidget*>(watched);
        if (anchor && (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            && !frameUnknown(anchor)) {
            anchor->removeEventFilter(this);
            deleteLater();
            m_replace();
        }
        return false;
    }

private:
    std::function<void()> m_replace;
};

} // namespace

void CSimpleHelp::place()
{
    QWidget* window = form();
    if (!window || !m_anchor || (m_position != 1 && m_position != 2))
        return;
    if (frameUnknown(m_anchor) && (!m_frameWatch || m_frameWatch->parent() != m_anchor)) {
        const std::weak_ptr<CSimpleHelp> self = weak_from_this();
        m_frameWatch = new FrameWatch(m_anchor, [self] {
            if (const auto help = self.lock())
                help->place();
        });
    }
    const QRect area = workArea(m_anchor);
    const QRect anchor = m_anchor->frameGeometry();
    const int width = m_position == 2 ? area.width() : anchor.width();
    const int height = area.height() - anchor.height();
    const QSize decoration = window->frameGeometry().size() - window->geometry().size();
    window->move(area.left(), anchor.bottom() + 1);
    window->resize(std::max(1, width - decoration.width()), std::max(1, height - decoration.height()));
    window->update();
}

void CSimpleHelp::Display()
{
    try {
        QWidget* window = form();
        if (!window)
            return;
        if (!window->isVisible())
            place();
        window->show();
        window->raise();
    } catch (...) {
    }
}

void CSimpleHelp::Zap()
{
    guarded("CSimpleHelp", "IHelpWindow_Zap", [&] {
        if (m_form)
            m_form->hide();
    });
}

void CSimpleHelp::showHelp(int newHelpId)
{
    guarded("CSimpleHelp", "IHelpWindow_showHelp", [&] {
        m_topic = newHelpId;
        refresh();
    });
}

void CSimpleHelp::refresh()
{
    // Advice of boxes that are gone is dropped.
    std::erase_if(m_advice, [](const Advice& a) { return a.key && !a.box; });
    const auto advice = std::find_if(m_advice.begin(), m_advice.end(),
                                     [&](const Advice& a) { return a.key == m_controlInUse.data(); });
    if (advice != m_advice.end()) {
        if (advice->url == m_shownAdvice)
            return;
        QFile page(GFileSystem::deUrlifyPath(advice->url));
        if (!page.open(QIODevice::ReadOnly))
            return;
        load();
        if (!m_form)
            return;
        m_form->browser->loadHtml(GHelp::getAdviceStringUsingTemplate(QString::fromUtf8(page.readAll()), kTemplate));
        m_shownAdvice = advice->url;
        return;
    }
    if (m_topic == m_shownId && m_shownAdvice.isEmpty())
        return;
    load();
    if (!m_form)
        return;
    m_form->browser->loadHtml(GHelp::getHelpStringUsingTemplate(m_topic, kTemplate));
    m_shownId = m_topic;
    m_shownAdvice.clear();
}

QWidget* CSimpleHelp::reportedBox() const
{
    const GCheckContext::Box* checked = GCheckContext::current();
    return checked ? checked->control.data() : m_controlInUse.data();
}

void CSimpleHelp::showAdvice(const QString& pageUrl)
{
    guarded("CSimpleHelp", "IHelpWindow_showAdvice", [&] {
        QWidget* box = reportedBox();
        const auto same = [&](const Advice& a) { return a.key == box; };
        std::erase_if(m_advice, same);
        if (!pageUrl.isEmpty())
            m_advice.push_back({box, box, pageUrl});
        refresh();
    });
}

void CSimpleHelp::clearAdvice()
{
    guarded("CSimpleHelp", "IHelpWindow_clearAdvice", [&] {
        QWidget* box = reportedBox();
        std::erase_if(m_advice, [&](const Advice& a) { return a.key == box; });
        refresh();
    });
}

void CSimpleHelp::setControlInUse(QWidget* control)
{
    guarded("CSimpleHelp", "IHelpWindow_setControlInUse", [&] {
        if (control == m_controlInUse)
            return;
        m_controlInUse = control;
        refresh();
    });
}

void CSimpleHelp::onLoadData(HtmlLoadRequest* request)
{
    guarded("CSimpleHelp.frm", "browser_OnLoadData", [&] {
        if (request->url == QLatin1String("res:300")) {
            request->data = GString::rcBytes(kStyleSheet, QStringLiteral("css"));
            request->answered = true;
        }
    });
}

void CSimpleHelp::subscribeMe(const std::shared_ptr<IHelpObserver>& anObserver)
{
    guarded("CSimpleHelp", "IHelpWindow_subscribeMe", [&] {
        if (anObserver)
            m_observers.push_back(anObserver);
    });
}

void CSimpleHelp::addedToTree(const std::shared_ptr<CWindowTree>& Sender)
{
    m_tree = Sender;
}

void CSimpleHelp::beforeShow(CWindowTree&)
{
    for (const auto& weak : m_observers) {
        if (const auto observer = weak.lock())
            observer->beforeDisplayHelpWindow(this);
    }
}

void CSimpleHelp::afterShow(CWindowTree&)
{
    for (const auto& weak : m_observers) {
        if (const auto observer = weak.lock())
            observer->afterDisplayHelpWindow(this);
    }
}

void CSimpleHelp::unload()
{
    const auto keepAlive = weak_from_this().lock();
    guarded("CSimpleHelp.frm", "Form_Unload", [&] {
        CSimpleHelpForm* form = m_form;
        if (!form || form->unloading)
            return;
        form->unloading = true;
        // A window outside any tree unloads quietly.
        if (const auto tree = m_tree) {
            m_tree.reset();
            tree->removeLeaf(this);
        }
        form->hide();
        form->deleteLater();
        m_form = nullptr;
        m_shownId = 0;
        m_shownAdvice.clear();
    });
}
