#pragma once

#include "wordproc/TxTextControl.h"

#include <QDialog>
#include <QIcon>
#include <QPointer>

class QAction;
class QLabel;
class QStatusBar;
class QToolBar;
class UPrintPreview;

// A window previewing one word-processor text the caller already holds, page
// by page, at the whole page or at page width, with an optional message band and
// an optional print button. Answers 6 when the user chose to print, else 7.
class CPreview : public QDialog {
    Q_OBJECT
public:
    explicit CPreview(QWidget* parent = nullptr);
    ~CPreview() override;

    // PreviewType 1 shows the print button; fCoverParent places the window over rParent.
    void Create(int PreviewType, bool fCoverParent, const QString& sCaption, const QIcon& Icon, TxTextControl* rText,
                QWidget* rParent, const QString& sPrint, const QString& sNextpage, const QString& sPrevPage,
                const QString& sExit, const QString& sPage, const QString& sOf, const QString& sZoomIn,
                const QString& sZoomOut, bool fShowMessage, const QString& sMessage);
    // Shows the window modally: 6 when print was chosen, else 7.
    int printPreview();

    UPrintPreview* Pages() const { return m_pages; }
    QToolBar* Toolbar() const { return m_toolbar; }
    QAction* Command(int position) const;
    QString PageText() const;
    QLabel* MessageBand() const { return m_txtMessage; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void toolbarClick(int position);
    void refresh();
    void layoutWindow();
    void choose(bool print);

    QToolBar* m_toolbar;
    QLabel* m_txtMessage;
    QStatusBar* m_staMessage;
    QLabel* m_pageLabel;
    UPrintPreview* m_pages = nullptr;
    QPointer<TxTextControl> m_text;
    QPointer<QWidget> m_parent;
    QString m_sPage;
    QString m_sOf;
    bool m_showMessage = false;
    bool m_coverParent = false;
    bool m_printChosen = false;
    QAction* m_actions[11] = {};
};
