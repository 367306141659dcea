#include "editor/COnlyVisibleIfEditor.h"

#include "editor/GEditorHost.h"

// (panel registry, item).
void COnlyVisibleIfEditor::Create(const QVariant& vArgs)
{
    const QVariantList v = values(vArgs);
    if (!v.isEmpty())
        m_panels = GVariant::toObjectRef(v.at(0));
    setItem(objectAt(v, 1));
}

void COnlyVisibleIfEditor::exe()
{
    try {
        if (const ObjectRef panels = m_panels.lock())
            setVisible(GEditorHost::activePanelIsEditor(panels));
    } catch (...) {
    }
}
