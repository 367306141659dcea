#pragma once

#include "shell/UPanelFrame.h"

class CDispatch;
class CDispatchesModel;
class QLabel;
class QListWidget;
class QPushButton;

// "Empresas objetivo": the target companies of the active database dispatch in
// their order, with the current one chosen; choosing another (in the list or
// with the buttons) makes its letter the one shown.
class UTargetCompaniesPanel : public UPanelFrame {
    Q_OBJECT
public:
    explicit UTargetCompaniesPanel(QWidget* parent = nullptr);

    void Create(const ObjectRef& model, const QString& caption) override;

    QListWidget* list() const { return m_list; }
    QLabel* currentLabel() const { return m_current; }
    QPushButton* previousButton() const { return m_previous; }
    QPushButton* nextButton() const { return m_next; }

    static void registerControl();

protected:
    void layoutInner(int width, int height) override;

private:
    CDispatch* active() const;
    void refresh();
    // Makes the company of the row (from 0) the current one.
    void choose(int row);

    std::weak_ptr<IObject> m_model;
    CDispatchesModel* m_dispatches = nullptr;
    QWidget* m_content;
    QLabel* m_title;
    QLabel* m_current;
    QLabel* m_note;
    QListWidget* m_list;
    QPushButton* m_previous;
    QPushButton* m_next;
    bool m_filling = false;
};
