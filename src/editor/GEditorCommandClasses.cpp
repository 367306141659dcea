/*
 * Binds command class names to functions that build the commands, so that they can be created by
 * name. For each request a maker constructs the command from the bar's context and then calls its
 * Create with arguments taken from that context. Commands that depend on the control in front or
 * on the active dispatch receive callbacks rather than fixed pointers, so both are looked up when
 * asked for, not when the bar is built. install has to run before the bars ask for their commands,
 * or these names give pending commands.
 */
#include "editor/GEditorCommandClasses.h"

#include "dispatch/CDispatchEmailer.h"
#include "dispatch/CDispatchPrinter.h"
#include "dispatch/CDispatchesModel.h"
#include "editor/CDocumentSaver.h"
#include "editor/CExternalEditorCaller.h"
#include "editor/CPageSetupDisplayer.h"
#include "editor/CPrintPreviewer.h"
#include "editor/CSpellCheckerAction.h"
#include "editor/CTextEditor.h"
#include "editor/CTextFormatter.h"
#include "editor/CTextInserter.h"
#include "editor/CTextSaver.h"
#include "editor/CTextViewer.h"
#include "editor/CTxTextFormat.h"
#include "editor/EditorTab.h"
#include "editor/GEditorCommands.h"
#include "editor/GEditorHost.h"
#include "editor/GFormatPainter.h"
#include "editor/IEditorPanel.h"
#include "wordproc/TxTextControl.h"

#include <QPointer>

namespace GEditorCommandClasses {
namespace {

// The control of the tab in front, as the editor panel says; the bar's own tab
// while no panel answers.
TxTextSource activeControl(const EditorActionContext& c)
{
    // The callback can outlive both the context and the control, so it holds its own QPointer,
    // which turns null when the control is destroyed; callers have to expect null.
    QPointer<TxTextControl> own = c.txText;
    return [own]() -> TxTextControl* {
        if (IEditorPanel* panel = GEditorHost::EditorPanel())
            if (TxTextControl* control = panel->ActiveTxText())
                return control;
        return own;
    };
}

QVariant withControl(const EditorActionContext& c)
{
    // For row 1305 with values {1} this gives {control, 1}; with no values the second item is an
    // invalid QVariant, as value(0) does not fail on an empty list.
    return QVariantList{QVariant::fromValue(static_cast<QObject*>(c.txText)), c.values.value(0)};
}

std::function<CDispatch*()> activeDispatch(const EditorActionContext& c)
{
    QPointer<QObject> model = c.dispatches;
    return [model]() -> CDispatch* {
        // A model that is gone, or an object of another class, makes the cast null, and the answer
        // is then no dispatch.
        auto* dispatches = qobject_cast<CDispatchesModel*>(model.data());
        return dispatches ? dispatches->Active() : nullptr;
    };
}

template <class Command>
GEditorCommands::Maker maker(std::function<std::shared_ptr<Command>(const EditorActionContext&)> make,
                             std::function<QVariant(const EditorActionContext&)> args)
{
    // Both functions are captured by value, since the maker lives on in the registry after install
    // returns. Each call builds a new command, and Create has run before the caller gets it.
    return [make, args](const EditorActionContext& c) -> std::shared_ptr<IAction> {
        auto command = make(c);
        command->Create(args(c));
        return command;
    };
}

QVariant firstValue(const EditorActionContext& c) { return c.values.value(0); }
// The list travels as one QVariant, so an inserter row such as {3, 1} reaches Create with both
// numbers, where firstValue would pass only the 3.
QVariant allValues(const EditorActionContext& c) { return QVariant(c.values); }

} // namespace

void install()
{
    using namespace GEditorCommands;
    registerCommand(QStringLiteral("CTextEditor"), maker<CTextEditor>(
        [](const EditorActionContext& c) {
            return std::make_shared<CTextEditor>(activeControl(c), [](TxTextControl* control) {
                return GFormatPainter::of(control).get();
            });
        },
        firstValue));
    registerCommand(QStringLiteral("CTextViewer"), maker<CTextViewer>(
        [](const EditorActionContext& c) { return std::make_shared<CTextViewer>(activeControl(c)); }, firstValue));
    // It gets the bar's own control through its arguments, not the callback for the tab in front;
    // so does CTextSaver.
    registerCommand(QStringLiteral("CTextFormatter"), maker<CTextFormatter>(
        [](const EditorActionContext&) { return std::make_shared<CTextFormatter>(); }, withControl));
    registerCommand(QStringLiteral("CTextInserter"), maker<CTextInserter>(
        [](const EditorActionContext& c) { return std::make_shared<CTextInserter>(activeControl(c)); }, allValues));
    registerCommand(QStringLiteral("CTextSaver"), maker<CTextSaver>(
        [](const EditorActionContext&) { return std::make_shared<CTextSaver>(); }, withControl));
    registerCommand(QStringLiteral("CSpellCheckerAction"), maker<CSpellCheckerAction>(
        [](const EditorActionContext& c) { return std::make_shared<CSpellCheckerAction>(activeControl(c)); },
        firstValue));
    registerCommand(QStringLiteral("CDocumentSaver"), maker<CDocumentSaver>(
        [](const EditorActionContext&) { return std::make_shared<CDocumentSaver>(); }, firstValue));
    registerCommand(QStringLiteral("CExternalEditorCaller"), maker<CExternalEditorCaller>(
        [](const EditorActionContext& c) {
            ExternalEditHost host;
            host.activeDispatch = activeDispatch(c);
            // Without a panel or a tab the answer is 0, the type EditorTab treats as the résumé.
            host.visibleDocType = [] {
                IEditorPanel* panel = GEditorHost::EditorPanel();
                EditorTab* tab = panel ? panel->Editor() : nullptr;
                return tab ? int(tab->DocType()) : 0;
            };
            host.saveDocuments = [] { CDocumentSaver().exe(); };
            QPointer<TxTextControl> own = c.txText;
            // Once the control is gone there is no window to find, so the result is null.
            host.mainWindow = [own]() -> QWidget* { return own ? own->window() : nullptr; };
            return std::make_shared<CExternalEditorCaller>(host);
        },
        firstValue));
    registerCommand(QStringLiteral("CDispatchPrinter"), maker<CDispatchPrinter>(
        [](const EditorActionContext& c) {
            return std::make_shared<CDispatchPrinter>(activeDispatch(c), &CPrintPreviewer::editorTexts);
        },
        firstValue));
    registerCommand(QStringLiteral("CPrintPreviewer"), maker<CPrintPreviewer>(
        [](const EditorActionContext& c) { return std::make_shared<CPrintPreviewer>(activeDispatch(c)); },
        firstValue));
    registerCommand(QStringLiteral("CPageSetupDisplayer"), maker<CPageSetupDisplayer>(
        [](const EditorActionContext&) { return std::make_shared<CPageSetupDisplayer>(); }, firstValue));
    registerCommand(QStringLiteral("CDispatchEmailer"), maker<CDispatchEmailer>(
        [](const EditorActionContext& c) {
            return std::make_shared<CDispatchEmailer>(activeDispatch(c), [] { CDocumentSaver().exe(); });
        },
        firstValue));
    registerCommand(QStringLiteral("CExternalEditUndoer"), maker<CExternalEditUndoer>(
        [](const EditorActionContext& c) { return std::make_shared<CExternalEditUndoer>(activeDispatch(c)); },
        firstValue));
}

} // namespace GEditorCommandClasses
