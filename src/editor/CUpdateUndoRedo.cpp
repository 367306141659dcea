#include "editor/CUpdateUndoRedo.h"

#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "wordproc/TxTextControl.h"

#include <QAction>

namespace {

// Inserting, deleting and formatting text are kinds 1, 2 and 3 when undone, 10, 11 and 12 when redone.
const int kUndoKinds[] = {0, 1, 2, 3};
const int kRedoKinds[] = {0, 10, 11, 12};

// The item's own letter: the one after its "&".
QChar letterOf(const QString& text)
{
    for (qsizetype i = text.indexOf(QLatin1Char('&')); i >= 0 && i + 1 < text.size(); i = text.indexOf(QLatin1Char('&'), i + 2))
        if (text.at(i + 1) != QLatin1Char('&'))
            return text.at(i + 1);
    return {};
}

// The caption with the letter marked, at the start of a word where it can be, so the menu
// reaches the item by the same letter whatever it names.
QString withLetter(QString caption, QChar letter)
{
    if (letter.isNull() || !letterOf(caption).isNull())
        return caption;
    qsizetype at = -1;
    for (qsizetype i = 0; i < caption.size() && at < 0; ++i)
        if ((i == 0 || caption.at(i - 1).isSpace()) && caption.at(i).toLower() == letter.toLower())
            at = i;
    if (at < 0)
        at = caption.indexOf(letter, 0, Qt::CaseInsensitive);
    if (at >= 0)
        caption.insert(at, QLatin1Char('&'));
    return caption;
}

} // namespace

void CUpdateUndoRedo::Create(const QVariant& vArgs)
{
    guarded("CUpdateUndoRedo", "IAction_Create", [&] {
        const QVariantList v = values(vArgs);
        m_txText = qobject_cast<TxTextControl*>(objectAt(v, 0));
        setItem(objectAt(v, 1));
        if (m_item)
            m_letter = letterOf(m_item->text());
        m_mode = intAt(v, 2);
        auto fill = [](QMap<int, QString>& table, int base, const int* first, const int* last) {
            for (const int* k = first; k != last; ++k)
                table.insert(*k, GString::rcString(base + *k));
            for (int k = 15; k <= TxTextControl::CutStep; ++k)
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
        setCaption(withLetter((undo ? m_undoCaptions : m_redoCaptions).value(kind), m_letter));
    } catch (...) {
    }
}
