#pragma once

#include "controls/IWindowLeaf.h"
#include "wizard/IHelpWindow.h"

#include <QPointer>
#include <memory>
#include <vector>

class CSimpleHelpForm;
class HtmlView;
struct HtmlLoadRequest;

// The help window beside a wizard: a tool window with an HTML view that shows
// the help topic of the control in use, docked below the wizard. It loads a
// topic only when the topic changes.
class CSimpleHelp : public IHelpWindow, public IWindowLeaf, public std::enable_shared_from_this<CSimpleHelp> {
public:
    CSimpleHelp();
    ~CSimpleHelp() override;

    void Display() override;
    void notifyMe(const std::shared_ptr<IReportSemanticMistake>&) override {}
    void Zap() override;
    void attach(QWidget* rAnchor, int Position) override;
    void showHelp(int newHelpId) override;
    void showTip(int) override {}
    void restoreDefaultTip(int) override {}
    void Create(CWizard* rWizard) override;
    void subscribeMe(const std::shared_ptr<IHelpObserver>& anObserver) override;
    void showAdvice(const QString& pageUrl) override;
    void clearAdvice() override;
    void setControlInUse(QWidget* control) override;

    void addedToTree(const std::shared_ptr<CWindowTree>& Sender) override;
    void beforeShow(CWindowTree& Sender) override;
    void afterShow(CWindowTree& Sender) override;
    void removedFromTree(CWindowTree&) override {}
    QWidget* LeafWindow() override { return form(); }

    // The window, loaded on the first request.
    QWidget* form();
    bool isLoaded() const;
    HtmlView* browser() const;
    int shownTopic() const { return m_shownId; }
    // The address of the advice page shown now; "" while the normal help is shown.
    QString shownAdvice() const { return m_shownAdvice; }
    int positionCode() const { return m_position; }
    // Hides and unloads the window, as its close box does.
    void unload();

private:
    friend class CSimpleHelpForm;
    void load();
    void place();
    void onLoadData(HtmlLoadRequest* request);
    // Shows what the control in use asks for: its advice, else the topic.
    void refresh();
    // The box a report speaks of: the one being checked, else the control in use.
    QWidget* reportedBox() const;

    struct Advice {
        const QWidget* key;
        QPointer<QWidget> box;
        QString url;
    };
    // The advice of each box whose checks fail, kept until they pass.
    std::vector<Advice> m_advice;
    QPointer<QWidget> m_controlInUse;
    // The topic asked for last, and the advice page shown now.
    int m_topic = 0;
    QString m_shownAdvice;

    QPointer<CSimpleHelpForm> m_form;
    QPointer<QWidget> m_anchor;
    QPointer<QObject> m_frameWatch;
    int m_position = 0;
    int m_shownId = 0;
    std::shared_ptr<CWindowTree> m_tree;
    std::vector<std::weak_ptr<IHelpObserver>> m_observers;
};
