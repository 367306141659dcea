#include "wizard/GHelp.h"

#include "controls/GForms.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "wizard/CSimpleHelp.h"

#include <QApplication>
#include <QWidget>

namespace {
constexpr int kHelpProductTitle = 8700;
}

namespace GHelp {

std::shared_ptr<IHelpWindow> makeSimpleHelp()
{
    return guarded("GHelp", "makeSimpleHelp", std::shared_ptr<IHelpWindow>(),
                   [] { return std::static_pointer_cast<IHelpWindow>(std::make_shared<CSimpleHelp>()); });
}

std::shared_ptr<IHelpWindow> makeAdvancedHelp()
{
    return guarded("GHelp", "makeAdvancedHelp", std::shared_ptr<IHelpWindow>(),
                   [] { return std::static_pointer_cast<IHelpWindow>(std::make_shared<CSimpleHelp>()); });
}

QString getHelpString(int id)
{
    return guarded("GHelp", "getHelpString", QString(), [&] { return GString::rcFile(id, QStringLiteral("HTML")); });
}

namespace {

// The template is read on the first request of the run and kept.
QString intoTemplate(const QString& body, int templateId)
{
    static const QString pageTemplate = GString::rcFile(templateId, QStringLiteral("html"));
    QString page = pageTemplate;
    page.replace(QStringLiteral("<!--Body-->"), body);
    page.replace(QStringLiteral("%2"), GString::htmlEncode(GString::rcString(kHelpProductTitle)));
    return page;
}

} // namespace

QString getHelpStringUsingTemplate(int topicId, int templateId)
{
    return guarded("GHelp", "getHelpStringUsingTemplate", QString(), [&] {
        return intoTemplate(GString::htmlEncode(GString::rcFile(topicId, QStringLiteral("html"))), templateId);
    });
}

QString getAdviceStringUsingTemplate(const QString& advicePage, int templateId)
{
    return guarded("GHelp", "getAdviceStringUsingTemplate", QString(), [&] {
        const QString open = QStringLiteral("<body>");
        const qsizetype start = advicePage.indexOf(open, 0, Qt::CaseInsensitive);
        const qsizetype end = advicePage.lastIndexOf(QStringLiteral("</body>"), -1, Qt::CaseInsensitive);
        const QString body = start >= 0 && end > start ? advicePage.mid(start + open.size(), end - start - open.size())
                                                       : advicePage;
        return intoTemplate(body, templateId);
    });
}

int topicOf(const QWidget* control)
{
    return control ? control->property(GForms::kTagProperty).toString().toInt() : 0;
}

QWidget* controlInUse(QWidget* form)
{
    return guarded("GHelp", "controlInUse", static_cast<QWidget*>(nullptr), [&]() -> QWidget* {
        if (!form)
            return nullptr;
        // A part of a control (a list's edit box, a bar's link) speaks for the control.
        const auto withTopic = [form](QWidget* w) -> QWidget* {
            for (; w && w != form && form->isAncestorOf(w); w = w->parentWidget()) {
                if (topicOf(w) > 0)
                    return w;
            }
            return nullptr;
        };
        // A control without help of its own (a box's check button) speaks for the one before it.
        const auto speaksFor = [form, &withTopic](QWidget* w) -> QWidget* {
            if (!w || !form->isAncestorOf(w))
                return nullptr;
            if (QWidget* own = withTopic(w))
                return own;
            for (QWidget* before = w->previousInFocusChain(); before && before != w && before != form;
                 before = before->previousInFocusChain()) {
                if (form->isAncestorOf(before) && before->isVisibleTo(form))
                    if (QWidget* topic = withTopic(before))
                        return topic;
            }
            return nullptr;
        };
        if (QWidget* focused = speaksFor(QApplication::focusWidget()))
            return focused;
        // Qt keeps the page's last focused control while the focus is elsewhere.
        QWidget* last = form->focusWidget();
        if (QWidget* used = last && last->isVisibleTo(form) ? speaksFor(last) : nullptr)
            return used;
        // The page's first topic in its tab order: the heading a person meets first.
        for (QWidget* w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain()) {
            if (form->isAncestorOf(w) && w->isVisibleTo(form) && topicOf(w) > 0)
                return w;
        }
        return GForms::getMinimumTagControl(form);
    });
}

} // namespace GHelp
