/*
 * Keeps four callbacks in one process-wide record and forwards each editor request to the matching
 * one. A request made while its callback is unset answers null or false, or does nothing; setting
 * a callback again replaces the earlier one.
 */
#include "editor/GEditorHost.h"

namespace GEditorHost {
namespace {

struct Hooks {
    std::function<IEditorPanel*()> panel;
    std::function<bool(const ObjectRef&)> editorCheck;
    std::function<void(const QString&)> status;
    std::function<void(EditorTab*)> registrar;
};

Hooks& hooks()
{
    // Built on first use, so a setter called during another source file's static initialisation
    // already finds a constructed record.
    static Hooks h;
    return h;
}

} // namespace

void setEditorPanelLookup(std::function<IEditorPanel*()> lookup) { hooks().panel = std::move(lookup); }
IEditorPanel* EditorPanel() { return hooks().panel ? hooks().panel() : nullptr; }

void setEditorCheck(std::function<bool(const ObjectRef&)> check) { hooks().editorCheck = std::move(check); }
bool activePanelIsEditor(const ObjectRef& panels)
{
    return hooks().editorCheck ? hooks().editorCheck(panels) : false;
}

void setStatusBarSink(std::function<void(const QString&)> sink) { hooks().status = std::move(sink); }
void statusBarMessage(const QString& text)
{
    if (hooks().status)
        hooks().status(text);
}

void setTabRegistrar(std::function<void(EditorTab*)> registrar) { hooks().registrar = std::move(registrar); }
void registerTab(EditorTab* tab)
{
    if (hooks().registrar)
        hooks().registrar(tab);
}

} // namespace GEditorHost
