#pragma once

#include "controls/IAction.h"

#include <QPointer>
#include <memory>

class CPanels;

// The rules that keep a command-bar control in step with the active panel or
// a setting: each sets one state (visible, enabled or checked) of its control.
class CPanelRule : public IAction {
public:
    enum Kind {
        OnlyIfBooklet, // visible exactly when the booklet is named
        OnlyIfDB,      // visible exactly when the active panel is a database or search view
        OnlyIfDBView,  // enabled exactly when the active panel is a database view
        UpdateDBOrder, // checked exactly when the browse order is the rule's order
    };
    explicit CPanelRule(Kind kind) : m_kind(kind) {}

    // OnlyIfBooklet: the control; the others: an array (panels, control[, order]).
    void Create(const QVariant& vArgs) override;
    void exe() override;
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
    std::shared_ptr<CPanels> m_panels;
    QPointer<QObject> m_control;
    qint32 m_order = 0;
    bool m_hasBook = false;
};

// The four rules under their own names.
class COnlyIfBooklet : public CPanelRule {
public:
    COnlyIfBooklet() : CPanelRule(OnlyIfBooklet) {}
};
class COnlyIfDB : public CPanelRule {
public:
    COnlyIfDB() : CPanelRule(OnlyIfDB) {}
};
class COnlyIfDBView : public CPanelRule {
public:
    COnlyIfDBView() : CPanelRule(OnlyIfDBView) {}
};
class CUpdateDBOrder : public CPanelRule {
public:
    CUpdateDBOrder() : CPanelRule(UpdateDBOrder) {}
};
