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
    // The edition's page with the first step for a career log still to create or
    // already written (its marked parts "NewLog" and "WrittenLog").
    static QString pageFor(QString page, bool careerLogWritten);

protected:
    // The page takes the keyboard when it shows, so Tab walks its links at once.
    void showEvent(QShowEvent* event) override;

private:
    // Loads the edition's page once it is due and the panel shows.
    void loadPage();
    bool careerLogWritten() const;

    std::weak_ptr<IObject> m_model;
    bool m_pagePending = false;
    bool m_loadedForWrittenLog = false;
};
