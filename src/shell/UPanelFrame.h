#pragma once

#include "shell/CPanelCaption.h"
#include "shell/IDynamicUserControl.h"
#include "shell/IPanel.h"

#include <QWidget>

class QLabel;

// The frame the main window's panels share: a caption bar (kept hidden) and a picture box
// that holds the panel's content 10 twips in from every edge, with the panel answers of
// the frame (placement, visibility, the resize observer).
class UPanelFrame : public QWidget, public IPanel, public IDynamicUserControl {
    Q_OBJECT
public:
    UPanelFrame(const char* className, QWidget* parent);

    QString caption() const { return m_captionText; }
    QWidget* picContainer() const { return m_picContainer; }

    float Width() override;
    void attach(QWidget* container) override;
    void detach() override;
    void resize(QWidget* container) override;
    bool isEditor() override { return false; }
    QWidget* TxText() override { return nullptr; }
    ObjectRef TxTextFormat() override;
    bool isDBView() override { return false; }
    bool isDBSearchView() override { return false; }
    void Display() override { show(); }
    bool visible() override { return isVisible(); }
    void subscribe(IPanelObserver* observer) override { m_observer = observer; }

    QWidget* Extender() override { return this; }
    void setParent(QWidget* container) override { QWidget::setParent(container); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The caption strip (style 0) with the kept caption.
    void initCaption(const QString& caption);
    // The panel's own step after it came to the front.
    virtual void afterAttach() {}
    // Lays the content out inside the picture box of that size.
    virtual void layoutInner(int /*width*/, int /*height*/) {}

    const char* m_className;

private:
    void layoutContent();

    QLabel* m_captionBar;
    QWidget* m_picContainer;
    CPanelCaption m_caption;
    QString m_captionText;
    IPanelObserver* m_observer = nullptr;
};
