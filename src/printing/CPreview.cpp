#include "printing/CPreview.h"

#include "controls/GIconTheme.h"
#include "controls/GUnits.h"
#include "core/ErrorGuard.h"
#include "wordproc/TxTextControl.h"
#include "printing/PreviewGeometry.h"
#include "printing/UPrintPreview.h"
#include "services/GModalHook.h"
#include "widgets/common/KeyActivation.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

namespace {
const char* const kCPreviewModule = "CPreview";
constexpr int kMessageHeight = 690;

enum Position { Lead = 1, Print = 2, Previous = 4, Next = 5, Exit = 7, ZoomIn = 9, ZoomOut = 10 };
} // namespace

CPreview::CPreview(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_toolbar(new QToolBar(this)), m_txtMessage(new QLabel(this)), m_staMessage(new QStatusBar(this)),
      m_pageLabel(new QLabel(m_staMessage))
{
    setObjectName(QStringLiteral("CPreview"));
    m_toolbar->setObjectName(QStringLiteral("tlbCommand"));
    m_toolbar->setIconSize(QSize(24, 24));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const struct {
        int position;
        const char* icon;
    } buttons[] = {{Print, "document-print"}, {Previous, "go-previous"}, {Next, "go-next"},
                   {Exit, "application-exit"}, {ZoomIn, "zoom-in"}, {ZoomOut, "zoom-out"}};
    m_actions[Lead] = m_toolbar->addSeparator();
    for (const auto& b : buttons) {
        if (b.position == Previous || b.position == Exit || b.position == ZoomIn)
            m_toolbar->addSeparator();
        QAction* action = m_toolbar->addAction(GIconTheme::icon(QString::fromLatin1(b.icon)), QString());
        const int position = b.position;
        connect(action, &QAction::triggered, this, [this, position] { toolbarClick(position); });
        m_actions[position] = action;
    }
    m_txtMessage->setObjectName(QStringLiteral("txtMessage"));
    m_txtMessage->setAlignment(Qt::AlignCenter);
    m_txtMessage->setWordWrap(true);
    QFont font(QStringLiteral("Verdana"), 9);
    font.setBold(true);
    m_txtMessage->setFont(font);
    m_txtMessage->setAutoFillBackground(true);
    m_txtMessage->setBackgroundRole(QPalette::ToolTipBase);
    m_txtMessage->setForegroundRole(QPalette::ToolTipText);
    m_txtMessage->hide();
    m_staMessage->setObjectName(QStringLiteral("staMessage"));
    m_staMessage->setSizeGripEnabled(false);
    m_staMessage->addWidget(m_pageLabel);
    // The commands are reached with Tab too, before the pages.
    KeyActivation::installOnToolBar(m_toolbar);
}

CPreview::~CPreview()
{
    // The control goes back to its normal zoom; it stays in preview mode.
    if (m_text)
        m_text->setPrintZoomFactor(100);
}

void CPreview::Create(int PreviewType, bool fCoverParent, const QString& sCaption, const QIcon& Icon,
                      TxTextControl* rText, QWidget* rParent, const QString& sPrint, const QString& sNextpage,
                      const QString& sPrevPage, const QString& sExit, const QString& sPage, const QString& sOf,
                      const QString& sZoomIn, const QString& sZoomOut, bool fShowMessage, const QString& sMessage)
{
    guarded(kCPreviewModule, "Create", [&] {
        m_text = rText;
        m_parent = rParent;
        m_sPage = sPage;
        m_sOf = sOf;
        m_showMessage = fShowMessage;
        m_coverParent = fCoverParent;
        m_txtMessage->setVisible(fShowMessage);
        m_txtMessage->setText(sMessage);
        setWindowIcon(Icon);
        setWindowTitle(sCaption);
        m_pages = new UPrintPreview(this, rText);
        m_pages->Create();
        connect(m_pages, &UPrintPreview::changed, this, [this] { refresh(); });
        const QString captions[] = {sPrint, sPrevPage, sNextpage, sExit, sZoomIn, sZoomOut};
        const int positions[] = {Print, Previous, Next, Exit, ZoomIn, ZoomOut};
        for (int i = 0; i < 6; ++i)
            m_actions[positions[i]]->setText(captions[i]);
        m_actions[Lead]->setVisible(PreviewType == 1);
        m_actions[Print]->setVisible(PreviewType == 1);
        m_actions[Print]->setEnabled(PreviewType == 1);
        m_pages->setPage(1);
        refresh();
        m_pages->setFocus();
    });
}

QAction* CPreview::Command(int position) const
{
    return position >= 1 && position <= 10 ? m_actions[position] : nullptr;
}

QString CPreview::PageText() const { return m_pageLabel->text(); }

void CPreview::refresh()
{
    if (!m_pages)
        return;
    m_actions[ZoomIn]->setEnabled(m_pages->canZoomIn());
    m_actions[ZoomOut]->setEnabled(m_pages->canZoomOut());
    m_actions[Previous]->setEnabled(m_pages->hasPreviousPage());
    m_actions[Next]->setEnabled(m_pages->hasNextPage());
    m_pageLabel->setText(PreviewGeometry::pageText(m_sPage, m_pages->Page(), m_sOf, m_pages->PageCount()));
}

void CPreview::choose(bool print)
{
    m_printChosen = print;
    hide();
    done(print ? 6 : 7);
}

void CPreview::toolbarClick(int position)
{
    guarded(kCPreviewModule, "tlbCommand_ButtonClick", [&] {
        switch (position) {
        case ZoomIn:
        case ZoomOut:
            m_pages->setState(PreviewGeometry::toggled(m_pages->State()));
            break;
        case Exit: choose(false); break;
        case Print: choose(true); break;
        case Previous: m_pages->prevPage(); break;
        case Next: m_pages->nextPage(); break;
        default: break;
        }
    });
}

void CPreview::keyPressEvent(QKeyEvent* event)
{
    if (!m_pages)
        return QDialog::keyPressEvent(event);
    if (m_pages->pageKey(event->key()))
        return;
    if (event->key() == Qt::Key_Escape)
        choose(false);
    else
        QDialog::keyPressEvent(event);
}

void CPreview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    layoutWindow();
}

void CPreview::layoutWindow()
{
    if (isMinimized())
        return;
    const int bar = m_toolbar->sizeHint().height();
    const int status = m_staMessage->sizeHint().height();
    m_toolbar->setGeometry(0, 0, width(), bar);
    int top = bar;
    if (m_showMessage) {
        const int band = GUnits::toPixelsY(kMessageHeight, this);
        m_txtMessage->setGeometry(0, bar, width(), band);
        top += band;
    }
    m_staMessage->setGeometry(0, height() - status, width(), status);
    if (m_pages)
        m_pages->setGeometry(0, top, width(), height() - top - status);
}

int CPreview::printPreview()
{
    return guarded(kCPreviewModule, "printPreview", 7, [&] {
        m_printChosen = false;
        int answer = 0;
        if (GModalHook::intercept({QString::fromLatin1(kCPreviewModule), windowTitle(), PageText()}, answer))
            return answer == 6 ? 6 : 7;
        if (m_coverParent && m_parent)
            setGeometry(m_parent->window()->frameGeometry());
        else if (QScreen* where = (m_parent ? m_parent->screen() : screen()))
            setGeometry(where->availableGeometry());
        exec();
        return m_printChosen ? 6 : 7;
    });
}
