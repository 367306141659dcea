#pragma once

#include "shell/UHtmlPanel.h"

class CDispatch;
class CDispatchesModel;

// The active dispatch's recipient: its company, contact, address, the job
// offer's reference and when and how the dispatch was sent. Every text in the
// page comes from outside (the person, a company list, a file) and is escaped.
class UTargetCompanyPanel : public UHtmlPanel {
    Q_OBJECT
public:
    explicit UTargetCompanyPanel(QWidget* parent = nullptr);

    void Create(const ObjectRef& model, const QString& caption) override;

    // The page shown for the dispatch (none open: a line that says so).
    static QString pageFor(const CDispatch* dispatch);
    // The dispatches model behind the panel's model, whose every change of the
    // active dispatch (opened, closed, printed, its companies) runs refresh.
    static CDispatchesModel* follow(QObject* receiver, const ObjectRef& model, const std::function<void()>& refresh);
    static void registerControl();

private:
    void refresh();

    std::weak_ptr<IObject> m_model;
    CDispatchesModel* m_dispatches = nullptr;
};
