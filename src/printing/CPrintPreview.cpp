#include "printing/CPrintPreview.h"

#include "controls/GIconTheme.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "printing/PreviewGeometry.h"
#include "printing/UPrintPreview.h"
#include "services/GModalHook.h"
#include "widgets/common/KeyActivation.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

namespace {
const char* const kCPrintPreviewModule = "CPrintPreview";
} // namespace

CPrintPreview::CPrintPreview(QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_mainWindow(mainWindow), m_toolbar(new QToolBar(this)), m_tabs(new QTabWidget(this)),
      m_staMessage(new QStatusBar(this)), m_pageLabel(new QLabel(m_staMessage)),
      m_resumePreview(new UPrintPreview(this)), m_coverLetterPreview(new UPrintPreview(this))
{
    setObjectName(QStringLiteral("CPrintPreview"));
    m_toolbar->setObjectName(QStringLiteral("toolbar"));
    m_tabs->setObjectName(QStringLiteral("PreviewTabs"));
    m_resumePreview->setObjectName(QStringLiteral("resumePreview"));
    m_coverLetterPreview->setObjectName(QStringLiteral("CoverLetterPreview"));
    m_staMessage->setObjectName(QStringLiteral("staMessage"));
    m_staMessage->setSizeGripEnabled(false);
    m_staMessage->addWidget(m_pageLabel);
    for (UPrintPreview* preview : {m_resumePreview, m_coverLetterPreview})
        connect(preview, &UPrintPreview::changed, this, [this] { updateCommands(); });
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] {
        // The page that was hidden may not have been sized yet.
        UPrintPreview* shown = selectedPreview();
        UPrintPreview* other = shown == m_resumePreview ? m_coverLetterPreview : m_resumePreview;
        if (other->size() != shown->size() && !other->size().isEmpty())
            shown->resize(other->size());
        updateCommands();
    });
}

CPrintPreview::~CPrintPreview() = default;

void CPrintPreview::initGUI(const QString& resumeRtf, const QString& coverLetterRtf, bool showCoverLetterTab)
{
    guarded(kCPrintPreviewModule, "initGUI", [&] {
        m_resumePreview->load(resumeRtf);
        m_coverLetterPreview->load(coverLetterRtf);
        setWindowTitle(GString::rcString(8600));
        setWindowIcon(GIconTheme::icon(QStringLiteral("document-print-preview")));
        initToolbar();
        initTabs(showCoverLetterTab);
        updateCommands();
    });
}

void CPrintPreview::initToolbar()
{
    m_toolbar->clear();
    m_commands.clear();
    m_toolbar->setIconSize(QSize(32, 32));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolbar->setMovable(false);
    const struct {
        int id;
        const char* icon;
        bool group;
    } buttons[] = {{Print, "document-print", false},   {PreviousPage, "go-previous", true},
                   {NextPage, "go-next", false},       {ZoomIn, "zoom-in", true},
                   {ZoomOut, "zoom-out", false},       {Exit, "application-exit", true}};
    for (const auto& b : buttons) {
        if (b.group)
            m_toolbar->addSeparator();
        QAction* action = m_toolbar->addAction(GIconTheme::icon(QString::fromLatin1(b.icon)), GString::rcString(b.id));
        action->setData(b.id);
        const int id = b.id;
        connect(action, &QAction::triggered, this, [this, id] { execute(id); });
        m_commands.insert(b.id, action);
    }
    // The commands are reached with Tab too, before the pages.
    KeyActivation::installOnToolBar(m_toolbar);
}

void CPrintPreview::initTabs(bool showCoverLetterTab)
{
    m_tabs->clear();
    m_tabs->addTab(m_resumePreview, GIconTheme::icon(QStringLiteral("x-office-document")), GString::rcString(40060));
    m_tabs->addTab(m_coverLetterPreview, GIconTheme::icon(QStringLiteral("x-office-document")),
                   GString::rcString(40061));
    m_tabs->setTabVisible(1, showCoverLetterTab);
    m_tabs->setCurrentIndex(0);
}

UPrintPreview* CPrintPreview::selectedPreview() const
{
    return m_tabs->currentIndex() != 0 ? m_coverLetterPreview : m_resumePreview;
}

void CPrintPreview::execute(int id)
{
    guarded(kCPrintPreviewModule, "commandBars_Execute", [&] {
        UPrintPreview* preview = selectedPreview();
        switch (id) {
        case Print: choose(true); break;
        case PreviousPage: preview->prevPage(); break;
        case NextPage: preview->nextPage(); break;
        case Exit: choose(false); break;
        case ZoomIn: preview->zoomIn(); break;
        case ZoomOut: preview->zoomOut(); break;
        default: break;
        }
        updateCommands();
    });
}

void CPrintPreview::updateCommands()
{
    if (m_commands.isEmpty())
        return;
    UPrintPreview* preview = selectedPreview();
    m_commands[Print]->setEnabled(true);
    m_commands[Exit]->setEnabled(true);
    m_commands[PreviousPage]->setEnabled(preview->hasPreviousPage());
    m_commands[NextPage]->setEnabled(preview->hasNextPage());
    m_commands[ZoomIn]->setEnabled(preview->canZoomIn());
    m_commands[ZoomOut]->setEnabled(preview->canZoomOut());
    m_pageLabel->setText(
        PreviewGeometry::pageText(GString::rcString(8601), preview->Page(), GString::rcString(2002), preview->PageCount()));
}

QString CPrintPreview::PageText() const { return m_pageLabel->text(); }

void CPrintPreview::choose(bool print)
{
    m_printChosen = print;
    hide();
    done(print ? 6 : 7);
}

void CPrintPreview::keyPressEvent(QKeyEvent* event)
{
    if (selectedPreview()->pageKey(event->key()))
        return;
    if (event->key() == Qt::Key_Escape)
        execute(Exit);
    else
        QDialog::keyPressEvent(event);
}

void CPrintPreview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (isMinimized())
        return;
    const int bar = m_toolbar->sizeHint().height();
    const int status = m_staMessage->sizeHint().height();
    m_toolbar->setGeometry(0, 0, width(), bar);
    m_tabs->setGeometry(0, bar, width(), height() - bar - status);
    m_staMessage->setGeometry(0, height() - status, width(), status);
}

int CPrintPreview::printPreview()
{
    return guarded(kCPrintPreviewModule, "printPreview", 7, [&] {
        m_printChosen = false;
        int answer = 0;
        if (GModalHook::intercept({QString::fromLatin1(kCPrintPreviewModule), windowTitle(), PageText()}, answer))
            return answer == 6 ? 6 : 7;
        if (m_mainWindow && m_mainWindow->window()->isVisible())
            setGeometry(m_mainWindow->window()->frameGeometry());
        else if (QScreen* where = screen())
            setGeometry(where->availableGeometry());
        selectedPreview()->setFocus();
        exec();
        return m_printChosen ? 6 : 7;
    });
}
