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
    // What the first step speaks of: a career log still to create, one already
    // written, or one kept damaged by the person's choice (nothing is saved in it).
    enum class LogState { ToCreate, Written, KeptDamaged };
    // The edition's page with the first step for the career log as it is (its
    // marked parts "NewLog", "WrittenLog" and "DamagedLog"; the others dropped).
    static QString pageFor(QString page, LogState state);

protected:
    // The page takes the keyboard when it shows, so Tab walks its links at once.
    void showEvent(QShowEvent* event) override;

private:
    // Loads the edition's page once it is due and the panel shows.
    void loadPage();
    LogState careerLogState() const;

    std::weak_ptr<IObject> m_model;
    bool m_pagePending = false;
    LogState m_loadedFor = LogState::ToCreate;
};
