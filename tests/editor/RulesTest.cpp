#include "EditorFixture.h"

#include "controls/IAction.h"
#include "editor/COnlyIfEditor.h"
#include "editor/COnlyVisibleIfEditor.h"
#include "editor/CTextFormatterUpdate.h"
#include "editor/CUpdateCopyPaste.h"
#include "editor/CUpdateExternalEditUndoer.h"
#include "editor/CUpdateInsert.h"
#include "editor/CUpdateTextView.h"
#include "editor/CToolbarAction.h"
#include "editor/CUpdateUndoRedo.h"
#include "editor/GToolbarActions.h"
#include "shell/CNullIPanel.h"
#include "shell/CPanels.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <functional>

namespace {

QVariant obj(QObject* o) { return QVariant::fromValue(o); }

template <class Rule>
std::shared_ptr<Rule> makeRule(const QVariantList& args)
{
    auto rule = std::make_shared<Rule>();
    rule->Create(args);
    return rule;
}

// A control of the bars as the rules meet it: enabled, unchecked, captioned "x".
struct Item {
    QAction action{QStringLiteral("x")};
    Item() { action.setEnabled(true); }
};

} // namespace

class EditorRules : public EditorTest {};

TEST_F(EditorRules, UndoAndRedoFollowTheKindOfTheNextStep)
{
    struct Step {
        const char* name;
        std::function<void(TxTextControl&)> act;
        bool undoEnabled;
        const char* undoCaption;
        bool redoEnabled;
        const char* redoCaption;
    };
    const Step steps[] = {
        {"nothing done", [](TxTextControl&) {}, false, "Nada que Deshacer", false, "Nada que Rehacer"},
        {"typing", [](TxTextControl& t) { t.setSelText(QStringLiteral("hola")); }, true, "Deshacer Insertar Texto",
         false, "Nada que Rehacer"},
        {"table", [](TxTextControl& t) { t.tableInsert(2, 2, -1); }, true, "Deshacer Insertar Tabla", false,
         "Nada que Rehacer"},
        {"undo the table", [](TxTextControl& t) { t.undo(); }, true, "Deshacer Insertar Texto", true,
         "Rehacer Insertar Tabla"},
        {"undo the typing", [](TxTextControl& t) { t.undo(); }, false, "Nada que Deshacer", true,
         "Rehacer Insertar Texto"},
    };
    TxTextControl control;
    Item undo, redo;
    const auto undoRule = makeRule<CUpdateUndoRedo>({obj(&control), obj(&undo.action), 0});
    const auto redoRule = makeRule<CUpdateUndoRedo>({obj(&control), obj(&redo.action), 1});
    for (const Step& s : steps) {
        s.act(control);
        undoRule->exe();
        redoRule->exe();
        EXPECT_EQ(undo.action.isEnabled(), s.undoEnabled) << s.name;
        EXPECT_EQ(undo.action.text(), QString::fromUtf8(s.undoCaption)) << s.name;
        EXPECT_EQ(redo.action.isEnabled(), s.redoEnabled) << s.name;
        EXPECT_EQ(redo.action.text(), QString::fromUtf8(s.redoCaption)) << s.name;
    }
}

TEST_F(EditorRules, ACharacterFormatStepHasItsOwnCaption)
{
    TxTextControl control;
    control.setSelText(QStringLiteral("hola mundo"));
    control.setSelStart(0);
    control.setSelLength(4);
    control.setFontBold(true);
    Item undo;
    makeRule<CUpdateUndoRedo>({obj(&control), obj(&undo.action), 0})->exe();
    EXPECT_EQ(undo.action.text(), QStringLiteral("Deshacer Formato de Carácter"));
}

TEST_F(EditorRules, AfterAnUndoRedoIsCaptionedForTheStepItWillRedo)
{
    TxTextControl control;
    control.setSelText(QStringLiteral("Andrés Molina"));
    control.setSelStart(0);
    control.setSelLength(6);
    control.setFontBold(true);
    control.setFontUnderline(1);
    control.setAlignment(Qt::AlignHCenter);   // as the button bar centres
    Item undo, redo;
    const auto undoRule = makeRule<CUpdateUndoRedo>({obj(&control), obj(&undo.action), 0});
    const auto redoRule = makeRule<CUpdateUndoRedo>({obj(&control), obj(&redo.action), 1});
    const struct Step {
        const char* name;
        void (TxTextControl::*act)();
        const char* undoCaption;
        const char* redoCaption;
    } steps[] = {
        {"undo the centring", &TxTextControl::undo, "Deshacer Formato de Carácter", "Rehacer Formato de Texto"},
        {"undo part of the underline", &TxTextControl::undo, "Deshacer Formato de Carácter",
         "Rehacer Formato de Carácter"},
        {"redo it", &TxTextControl::redo, "Deshacer Formato de Carácter", "Rehacer Formato de Texto"},
        {"redo the centring", &TxTextControl::redo, "Deshacer Formato de Texto", "Nada que Rehacer"},
    };
    for (const Step& s : steps) {
        (control.*s.act)();
        undoRule->exe();
        redoRule->exe();
        EXPECT_EQ(undo.action.text(), QString::fromUtf8(s.undoCaption)) << s.name;
        EXPECT_EQ(redo.action.text(), QString::fromUtf8(s.redoCaption)) << s.name;
    }
}

TEST_F(EditorRules, SelectionDecidesTheClipboardAndCharacterItems)
{
    struct Case {
        const char* name;
        bool isCopyPaste; // else a formatting rule
        int mode;
        bool withSelection;
        bool withoutSelection;
    };
    const Case cases[] = {
        {"cut", true, 2, true, false},          {"copy", true, 3, true, false},
        {"delete", true, 5, true, false},       {"copy format", true, 7, true, false},
        {"upper case", false, 2, true, false},  {"lower case", false, 3, true, false},
        {"font", false, 4, true, false},        {"highlight", false, 6, true, false},
        {"text colour", false, 7, true, false}, {"paragraph", false, 5, true, true},
    };
    TxTextControl control;
    control.setSelText(QStringLiteral("Experiencia profesional"));
    for (const Case& c : cases) {
        Item item;
        std::shared_ptr<IAction> rule;
        if (c.isCopyPaste)
            rule = makeRule<CUpdateCopyPaste>({obj(&control), obj(&item.action), c.mode});
        else
            rule = makeRule<CTextFormatterUpdate>({obj(&control), obj(&item.action), c.mode});
        control.setSelStart(0);
        control.setSelLength(11);
        rule->exe();
        EXPECT_EQ(item.action.isEnabled(), c.withSelection) << c.name << " with a selection";
        control.setSelStart(3);
        control.setSelLength(0);
        rule->exe();
        EXPECT_EQ(item.action.isEnabled(), c.withoutSelection) << c.name << " without a selection";
    }
}

TEST_F(EditorRules, PasteFollowsTheClipboardAndSelectAllTheText)
{
    TxTextControl control;
    Item paste, selectAll;
    const auto pasteRule = makeRule<CUpdateCopyPaste>({obj(&control), obj(&paste.action), 4});
    const auto selectAllRule = makeRule<CUpdateCopyPaste>({obj(&control), obj(&selectAll.action), 6});
    QClipboard* clipboard = QGuiApplication::clipboard();

    clipboard->setMimeData(new QMimeData);
    pasteRule->exe();
    EXPECT_FALSE(paste.action.isEnabled()) << "empty clipboard";
    clipboard->setText(QStringLiteral("Gestión de equipos"));
    pasteRule->exe();
    EXPECT_TRUE(paste.action.isEnabled()) << "text on the clipboard";
    clipboard->clear();

    control.setWholeText(QStringLiteral("  \t\r\n "));
    selectAllRule->exe();
    EXPECT_FALSE(selectAll.action.isEnabled()) << "blanks only";
    control.setWholeText(QStringLiteral(" Ana "));
    selectAllRule->exe();
    EXPECT_TRUE(selectAll.action.isEnabled()) << "some text";
}

TEST_F(EditorRules, TheTableAtTheCaretDecidesPageBreakAndTableAttributes)
{
    TxTextControl control;
    FakeEditorPanel panel;
    panel.txText = &control;
    GEditorHost::setEditorPanelLookup([&panel] { return &panel; });
    control.setSelText(QStringLiteral("Antes"));
    control.tableInsert(2, 2, -1);
    Item pageBreak, tableAttributes;
    const auto breakRule = makeRule<CUpdateInsert>({obj(&pageBreak.action), 3});
    const auto tableRule = makeRule<CTextFormatterUpdate>({obj(&control), obj(&tableAttributes.action), 8});

    ASSERT_NE(control.tableAtInputPos(), 0);
    breakRule->exe();
    tableRule->exe();
    EXPECT_FALSE(pageBreak.action.isEnabled()) << "inside a table";
    EXPECT_TRUE(tableAttributes.action.isEnabled()) << "inside a table";

    control.setSelStart(1);
    ASSERT_EQ(control.tableAtInputPos(), 0);
    breakRule->exe();
    tableRule->exe();
    EXPECT_TRUE(pageBreak.action.isEnabled()) << "outside tables";
    EXPECT_FALSE(tableAttributes.action.isEnabled()) << "outside tables";

    // Any other kind of insertion is left as it is.
    Item image;
    image.action.setEnabled(false);
    makeRule<CUpdateInsert>({obj(&image.action), 1})->exe();
    EXPECT_FALSE(image.action.isEnabled());
}

TEST_F(EditorRules, ViewAndSwitchItemsCarryTheirCheckMarks)
{
    TxTextControl control;
    FakeEditorPanel panel;
    panel.txText = &control;
    GEditorHost::setEditorPanelLookup([&panel] { return &panel; });
    Item normal, page, controlChars, gridLines;
    const auto normalRule = makeRule<CUpdateTextView>({obj(&normal.action), 0});
    const auto pageRule = makeRule<CUpdateTextView>({obj(&page.action), 2});
    const auto charsRule = makeRule<CTextFormatterUpdate>({obj(&control), obj(&controlChars.action), 0});
    const auto gridRule = makeRule<CTextFormatterUpdate>({obj(&control), obj(&gridLines.action), 1});
    const auto run = [&] {
        for (const auto& r : {normalRule, pageRule})
            r->exe();
        charsRule->exe();
        gridRule->exe();
    };

    control.setViewMode(TxTextControl::NormalView);
    control.setControlChars(true);
    run();
    EXPECT_TRUE(normal.action.isChecked());
    EXPECT_FALSE(page.action.isChecked());
    EXPECT_TRUE(controlChars.action.isChecked());
    EXPECT_FALSE(gridLines.action.isChecked());

    control.setViewMode(TxTextControl::PageView);
    control.setTableGridLines(true);
    run();
    EXPECT_FALSE(normal.action.isChecked());
    EXPECT_TRUE(page.action.isChecked());
    EXPECT_TRUE(gridLines.action.isChecked());

    // While the editor is hidden the marks stay as they were.
    panel.shown = false;
    control.setViewMode(TxTextControl::NormalView);
    run();
    EXPECT_FALSE(normal.action.isChecked());
    EXPECT_TRUE(page.action.isChecked());
}

TEST_F(EditorRules, RestoringADocumentWaitsForAnOutsideEdit)
{
    openDispatch(QStringLiteral("Ventas"), rtf(QStringLiteral("CV")), rtf(QStringLiteral("Carta")));
    Item restoreCover, restoreResume;
    const auto coverRule =
        makeRule<CUpdateExternalEditUndoer>({obj(&restoreCover.action), 1, obj(model.get())});
    const auto resumeRule =
        makeRule<CUpdateExternalEditUndoer>({obj(&restoreResume.action), 0, obj(model.get())});
    coverRule->exe();
    resumeRule->exe();
    EXPECT_FALSE(restoreCover.action.isEnabled());
    EXPECT_FALSE(restoreResume.action.isEnabled());

    // Handing the letter to the outside editor keeps the copy to go back to.
    model->Active()->CoverForExternalEditor();
    model->Active()->setCoverForExternalEditor(rtf(QStringLiteral("Carta retocada")));
    coverRule->exe();
    resumeRule->exe();
    EXPECT_TRUE(restoreCover.action.isEnabled());
    EXPECT_FALSE(restoreResume.action.isEnabled());
}

TEST_F(EditorRules, OnlyWhileTheEditorIsTheActivePanel)
{
    GEditorHost::setEditorCheck([](const ObjectRef& registry) {
        const auto panels = std::dynamic_pointer_cast<CPanels>(registry);
        return panels && panels->Active() && panels->Active()->isEditor();
    });
    struct EditorLike : CNullIPanel {
        bool isEditor() override { return true; }
    };
    auto panels = std::make_shared<CPanels>();
    panels->Add(6, std::make_shared<CNullIPanel>());
    panels->Add(24, std::make_shared<EditorLike>());
    // The rules themselves, and the toolbar actions of the ready-made factories.
    Item enabledItem, visibleItem, factoryEnabled, factoryVisible, sizeItem;
    const std::vector<std::pair<std::function<void()>, std::function<bool()>>> checks = {
        {[r = makeRule<COnlyIfEditor>({GVariant::fromObject(panels), obj(&enabledItem.action)})] { r->exe(); },
         [&] { return enabledItem.action.isEnabled(); }},
        {[r = makeRule<COnlyVisibleIfEditor>({GVariant::fromObject(panels), obj(&visibleItem.action)})] { r->exe(); },
         [&] { return visibleItem.action.isVisible(); }},
        {[a = GToolbarActions::makeOnlyIfEditor(panels, &factoryEnabled.action)] { a->update(); },
         [&] { return factoryEnabled.action.isEnabled(); }},
        {[a = GToolbarActions::makeOnlyVisibleIfEditor(panels, &factoryVisible.action)] { a->update(); },
         [&] { return factoryVisible.action.isVisible(); }},
        {[a = GToolbarActions::makeSizeOfText(panels, &sizeItem.action)] { a->update(); },
         [&] { return sizeItem.action.isEnabled(); }},
    };
    for (const auto& [state, expected] : std::vector<std::pair<qint32, bool>>{{6, false}, {24, true}, {6, false}}) {
        panels->setActive(state);
        for (size_t k = 0; k < checks.size(); ++k) {
            checks[k].first();
            EXPECT_EQ(checks[k].second(), expected) << "check " << k << " in state " << state;
        }
    }
    EXPECT_EQ(GToolbarActions::makeInsertBullets(panels, &sizeItem.action), GToolbarActions::NullToolbarAction());
}
