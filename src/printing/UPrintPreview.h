#pragma once

#include "wordproc/TxTextControl.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <memory>

class CStateMachine;
class CTxText;
class QLabel;
class QScrollBar;

// One document shown page by page as it will print: the page, drawn by the
// word-processor control itself, in a grey container with a shadow, at the
// whole page or at the window's width (then with a vertical scroll bar). A
// click on the page switches between the two. It previews either an RTF text
// in a control of its own (load) or a control the caller already holds.
class UPrintPreview : public QWidget {
    Q_OBJECT
public:
    explicit UPrintPreview(QWidget* parent = nullptr, TxTextControl* text = nullptr);
    ~UPrintPreview() override;

    // Page moves without a bound check: the host enables them only when allowed,
    // and painting brings a page out of range back to 1.
    void nextPage();
    void prevPage();
    bool hasPreviousPage() const;
    bool hasNextPage() const;
    int Page() const { return m_page; }
    void setPage(int page);
    // PgUp and PgDn within the pages, Home and End to the first and last; true when the key was one of them.
    bool pageKey(int key);
    void zoomIn();
    void zoomOut();
    bool canZoomOut() const;
    bool canZoomIn() const;
    // Makes the word-processor host (unless the caller gave a control), reads the
    // page's aspect and enters the whole-page state. Runs on the first resize.
    void Create();
    void load(const QString& sRtfContents);

    // 1 whole page, 2 page width.
    int State() const;
    void setState(int state);
    int PageCount() const;
    // Per cent at which the page fills the page box.
    int ZoomFactor() const { return m_zoom; }
    TxTextControl* TextControl() const { return m_control; }
    QWidget* PageBox() const { return m_pageBox; }
    QScrollBar* ScrollBar() const { return m_scroll; }
    QWidget* Container() const { return m_container; }
    // The page as last drawn into the page box.
    const QImage& PageImage() const { return m_image; }

signals:
    // The page or the zoom state changed: the host updates its buttons.
    void changed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void m_rDFA_SetState(int state);
    void layoutPage();
    void placePageBox();
    void scrollValueChanged(int value);
    void repaintPage();
    void clickOnPage();

    std::unique_ptr<CTxText> m_host;
    QPointer<TxTextControl> m_control;
    std::shared_ptr<CStateMachine> m_states;
    QWidget* m_container;
    QWidget* m_pageBox;
    QLabel* m_shadow;
    QScrollBar* m_scroll;
    QImage m_image;
    double m_aspect = 1.0;
    int m_page = 1;
    int m_zoom = 100;
    bool m_created = false;
    bool m_placing = false;
};
