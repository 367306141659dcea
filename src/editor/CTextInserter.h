#pragma once

#include "controls/IAction.h"
#include "editor/TxTextSource.h"

// The insert commands on the visible document: date, picture, object, page
// break, symbol, table and bullets.
class CTextInserter : public IAction {
public:
    enum Kind { Date, Image, Object, PageBreak, Symbol, Table, Bullet };

    explicit CTextInserter(TxTextSource source) : m_source(std::move(source)) {}
    // An array: the kind (0 to 6) and the bullet kind (1 to 6).
    void Create(const QVariant& vArgs) override;
    void exe() override;

private:
    void insertDate(TxTextControl* control);
    void insertSymbol(TxTextControl* control);
    void insertTable(TxTextControl* control);

    TxTextSource m_source;
    int m_kind = -1;
    int m_bulletKind = 1;
};
