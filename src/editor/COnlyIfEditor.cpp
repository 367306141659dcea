#include "editor/COnlyIfEditor.h"

#include "editor/GEditorHost.h"

// (panel registry, item).
void COnlyIfEditor::Create(const QVariant& vArgs)
{
    const QVariantList v = values(vArgs);
    if (!v.isEmpty())
        m_panels = GVariant::toObjectRef(v.at(0));
    setItem(objectAt(v, 1));
}

void COnlyIfEditor::exe()
{
    try {
        if (const ObjectRef panels = m_panels.lock())
            setEnabled(GEditorHost::activePanelIsEditor(panels));
    } catch (...) {
    }
}
