#include "editor/CTextInserter.h"

#include "core/ErrorGuard.h"
#include "core/GCodePage.h"
#include "core/GString.h"
#include "core/GVariant.h"
#include "editor/CDatePicker.h"
#include "editor/CSymbol.h"
#include "editor/CTable.h"
#include "model/wordproc/WpDocument.h"
#include "wordproc/GTxText.h"
#include "wordproc/TxTextControl.h"
#include "services/GPlainBox.h"
#include "services/GUtil.h"

void CTextInserter::Create(const QVariant& vArgs)
{
    guarded("CTextInserter", "IAction_Create", [&] {
        const QVariantList values = GVariant::elements(vArgs);
        m_kind = values.value(0).toInt();
        m_bulletKind = values.value(1, 1).toInt();
    });
}

void CTextInserter::exe()
{
    guarded("CTextInserter", "IAction_exe", [&] {
        TxTextControl* control = m_source ? m_source() : nullptr;
        if (!control)
            return;
        switch (m_kind) {
        case Date: insertDate(control); break;
        case Image: GTxText::txInsertImage(control); break;
        case PageBreak: control->setSelText(QString(QChar(12))); break;
        case Symbol: insertSymbol(control); break;
        case Table: insertTable(control); break;
        case Bullet: GTxText::insertBullet(m_bulletKind, control); break;
        default: break;
        }
    });
}

void CTextInserter::insertDate(TxTextControl* control)
{
    CDatePicker picker(control->window());
    GUtil::toUpperRightCorner(&picker, control, false);
    QString date;
    if (picker.getDate(date) == 1)
        control->setSelText(date);
}

void CTextInserter::insertSymbol(TxTextControl* control)
{
    CSymbol dialog(control->window());
    dialog.Create(GString::rcString(8666), GString::rcString(5015), GString::rcString(5002), GString::rcString(8667),
                  GString::rcString(8665));
    QString font = QStringLiteral("Symbol");
    QString symbol(GCodePage::fromAnsiCode(183));
    if (dialog.getSymbol(font, symbol) != 1)
        return;
    // The symbol goes in at the caret in its own font; what is typed next keeps the font it had.
    const QTextCharFormat typing = control->currentCharFormat();
    const bool selectionOnly = control->formatSelectionOnly();
    control->setFormatSelectionOnly(true);
    control->setSelLength(0);
    control->setFontName(font);
    // Marked, so that a caret put beside it later still types in the text's font.
    QTextCharFormat mark;
    mark.setProperty(WpDocument::SymbolProperty, true);
    control->mergeCurrentCharFormat(mark);
    control->setSelText(symbol);
    control->setFormatSelectionOnly(selectionOnly);
    control->setCurrentCharFormat(typing);
}

void CTextInserter::insertTable(TxTextControl* control)
{
    CTable dialog(control->window());
    dialog.Create(control);
    // Over the editor, where the person looks: its lower-right corner is the
    // screen's when the window is maximised.
    GUtil::centerOnWindow(&dialog, control->window(), false);
    qint16 rows = 0;
    qint16 columns = 0;
    if (dialog.insertTable(rows, columns) != 1)
        return;
    control->tableInsert(rows, columns, -1);
    // The grid is the person's view of the whole design: a new table, which has
    // no borders, is shown by it only if they say so.
    if (!control->tableGridLines()
        && GPlainBox::askYesNo(QStringLiteral("CTextInserter.gridLines"), GPlainBox::Icon::Question,
                               GString::rcString(8700), GString::rcString(46290), control->window()) == 6)
        control->setTableGridLines(true);
}
