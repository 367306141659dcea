#include "editor/CUpdateUndoRedo.h"

#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "wordproc/TxTextControl.h"

namespace {

// Inserting, deleting and formatting text are kinds 1, 2 and 3 when undone, 10, 11 and 12 when redone.
const int kUndoKinds[] = {0, 1, 2, 3};
const int kRedoKinds[] = {0, 10, 11, 12};

} // namespace

void CUpdateUndoRedo::Create(const QVariant& vArgs)
{
    guarded("CUpdateUndoRedo", "IAction_Create", [&] {
        const QVariantList v = values(vArgs);
        m_txText = qobject_cast<TxTextControl*>(objectAt(v, 0));
        setItem(objectAt(v, 1));
        m_mode = intAt(v, 2);
        auto fill = [](QMap<int, QString>& table, int base, const int* first, const int* last) {
            for (const int* k = first; k != last; ++k)
                table.insert(*k, GString::rcString(base + *k));
            for (int k = 15; k <= 34; ++k)
                table.insert(k, GString::rcString(base + k));
        };
        fill(m_undoCaptions, 19800, std::begin(kUndoKinds), std::end(kUndoKinds));
        fill(m_redoCaptions, 19900, std::begin(kRedoKinds), std::end(kRedoKinds));
    });
}

void CUpdateUndoRedo::exe()
{
    try {
        if (!m_txText)
            return;
        const bool undo = m_mode == 0;
        const int kind = undo ? m_txText->undoKind() : m_txText->redoKind();
        setEnabled(kind != 0);
        setCaption((undo ? m_undoCaptions : m_redoCaptions).value(kind));
    } catch (...) {
    }
}
