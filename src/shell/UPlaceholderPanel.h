#pragma once

#include "shell/CPanelCaption.h"
#include "shell/IDynamicUserControl.h"
#include "shell/IPanel.h"

#include <QWidget>

class QLabel;

// Stands for a panel whose subsystem cannot show its content yet: it shows
// its caption as the page's heading and does the panel's part in the window.
class UPlaceholderPanel : public QWidget, public IPanel, public IDynamicUserControl {
    Q_OBJECT
public:
    explicit UPlaceholderPanel(const QString& className, QWidget* parent = nullptr);

    const QString& ClassName() const { return m_className; }
    QString heading() const;

    float Width() override;
    void Create(const ObjectRef& model, const QString& caption) override;
    void attach(QWidget* container) override;
    void detach() override;
    void resize(QWidget* container) override;
    bool isEditor() override { return false; }
    QWidget* TxText() override { return nullptr; }
    ObjectRef TxTextFormat() override;
    bool isDBView() override { return false; }
    bool isDBSearchView() override { return false; }
    void Display() override {}
    bool visible() override { return isVisible(); }
    void subscribe(IPanelObserver* observer) override { m_observer = observer; }

    QWidget* Extender() override { return this; }
    void setParent(QWidget* container) override { QWidget::setParent(container); }

    // Registers this panel for the class ids of the panels that cannot be made yet.
    static void registerPlaceholders();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_className;
    std::weak_ptr<IObject> m_model;
    QLabel* m_captionBar;
    QLabel* m_heading;
    CPanelCaption m_caption;
    IPanelObserver* m_observer = nullptr;
};
