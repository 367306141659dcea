/*
 * Finds the editor tabs inside the current editor panel and saves them one after another in
 * ascending DocType order.
 */
#include "editor/CDocumentSaver.h"

#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "editor/EditorTab.h"
#include "editor/GEditorHost.h"
#include "editor/IEditorPanel.h"

#include <QWidget>
#include <algorithm>

void CDocumentSaver::exe()
{
    guarded("CDocumentSaver", "IAction_exe", [&] {
        auto* panel = dynamic_cast<QWidget*>(GEditorHost::EditorPanel());
        // The cast also gives null when there is no panel; then nothing is saved.
        if (!panel)
            return;
        QList<EditorTab*> tabs = panel->findChildren<EditorTab*>();
        std::stable_sort(tabs.begin(), tabs.end(),
                         [](EditorTab* a, EditorTab* b) { return a->DocType() < b->DocType(); });
        for (EditorTab* tab : tabs)
            tab->save(GString::rcString(8008));
    });
}
