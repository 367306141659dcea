#include "shell/CPanelRule.h"

#include "core/ErrorGuard.h"
#include "services/GApp.h"
#include "shell/CPanels.h"
#include "shell/IPanel.h"

namespace {
const char* moduleOf(CPanelRule::Kind kind)
{
    switch (kind) {
    case CPanelRule::OnlyIfBooklet:
        return "COnlyIfBooklet";
    case CPanelRule::OnlyIfDB:
        return "COnlyIfDB";
    case CPanelRule::OnlyIfDBView:
        return "COnlyIfDBView";
    case CPanelRule::UpdateDBOrder:
        return "CUpdateDBOrder";
    }
    return "CPanelRule";
}
} // namespace

void CPanelRule::Create(const QVariant& vArgs)
{
    guarded(moduleOf(m_kind), "IAction_Create", [&] {
        if (m_kind == OnlyIfBooklet) {
            m_control = vArgs.value<QObject*>();
            m_hasBook = GApp::HasBook();
            return;
        }
        const QVariantList args = GVariant::elements(vArgs);
        m_panels = GVariant::toObject<CPanels>(args.value(0));
        m_control = args.value(1).value<QObject*>();
        m_order = args.value(2).toInt();
    });
}

void CPanelRule::exe()
{
    const auto rule = [&] {
        if (!m_control)
            return;
        const auto active = m_panels ? m_panels->Active() : nullptr;
        switch (m_kind) {
        case OnlyIfBooklet:
            m_control->setProperty("visible", m_hasBook);
            break;
        case OnlyIfDB:
            m_control->setProperty("visible", active && (active->isDBView() || active->isDBSearchView()));
            break;
        case OnlyIfDBView:
            m_control->setProperty("enabled", active && active->isDBView());
            break;
        case UpdateDBOrder:
            m_control->setProperty("checked", GApp::Order() == m_order);
            break;
        }
    };
    // The booklet and order rules ignore their failures; the others report them.
    if (m_kind == OnlyIfBooklet || m_kind == UpdateDBOrder) {
        try {
            rule();
        } catch (...) {
        }
    } else {
        guarded(moduleOf(m_kind), "IAction_exe", rule);
    }
}
