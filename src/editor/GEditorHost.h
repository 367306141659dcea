#pragma once

#include "core/GVariant.h"

#include <QString>
#include <functional>

class EditorTab;
class IEditorPanel;

// What the editor needs of the main window, which lives in a layer above it:
// the main window registers the answers once; without them each asks nothing.
namespace GEditorHost {

// The panel registered for the editor's view state.
void setEditorPanelLookup(std::function<IEditorPanel*()> lookup);
IEditorPanel* EditorPanel();

// Whether the active panel of the given panel registry is the editor.
void setEditorCheck(std::function<bool(const ObjectRef& panels)> check);
bool activePanelIsEditor(const ObjectRef& panels);

// The main window's status bar.
void setStatusBarSink(std::function<void(const QString&)> sink);
void statusBarMessage(const QString& text);

// A tab registers itself with the main presenter as its document's presenter.
void setTabRegistrar(std::function<void(EditorTab*)> registrar);
void registerTab(EditorTab* tab);

} // namespace GEditorHost
