#pragma once

#include "shell/UHtmlPanel.h"

// The start page: the edition's start page with its links to the career log and the résumés.
class UStartHerePanel : public UHtmlPanel {
    Q_OBJECT
public:
    explicit UStartHerePanel(QWidget* parent = nullptr);

    void Create(const ObjectRef& model, const QString& caption) override;
    // Made visible when added; stays as it is.
    void Display() override {}
    void displayThis(const ObjectRef& model);

    static void registerControl();

protected:
    // The page takes the keyboard when it shows, so Tab walks its links at once.
    void showEvent(QShowEvent* event) override;

private:
    // Loads the edition's page once it is due and the panel shows.
    void loadPage();

    std::weak_ptr<IObject> m_model;
    bool m_pagePending = false;
};
