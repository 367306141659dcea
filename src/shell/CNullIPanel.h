#pragma once

#include "shell/IPanel.h"

// Stands for no panel: does nothing and answers nothing.
class CNullIPanel : public IPanel {
public:
    float Width() override { return 0; }
    void Create(const ObjectRef&, const QString&) override {}
    void attach(QWidget*) override {}
    void detach() override {}
    void resize(QWidget*) override {}
    bool isEditor() override { return false; }
    QWidget* TxText() override { return nullptr; }
    // A new empty object on every call.
    ObjectRef TxTextFormat() override;
    bool isDBView() override { return false; }
    bool isDBSearchView() override { return false; }
    void Display() override {}
    bool visible() override { return false; }
    void subscribe(IPanelObserver*) override {}
};
