#pragma once

// Registers the editor's command classes with the command table, so that each
// item of the menus, toolbar and pop-up menu runs its command.
namespace GEditorCommandClasses {

void install();

} // namespace GEditorCommandClasses
