/*
 * Builds the stacked editor widgets and keeps one text in step with the active dispatch. Create
 * binds the bars to the word processor, and displayThis then subscribes to the model, whose
 * signals load, clear or hand over the text. Three flags steer this: m_edited marks changes the
 * dispatch lacks, m_loading stops program-made changes from setting that mark, and m_saving turns
 * the change signal of the tab's own write into an acknowledgement instead of a reload. The
 * document type has to be set before displayThis, because it decides which text is loaded and
 * which signals count.
 */
#include "editor/EditorTab.h"

#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "core/QXUTIL.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CDispatchesModel.h"
#include "editor/CEditorPanelToolbarPresenter.h"
#include "editor/GEditorHost.h"
#include "controls/CHourGlass.h"
#include "model/documents/GDocumentNames.h"
#include "model/wordproc/WpImages.h"
#include "printing/GPaperSize.h"
#include "wordproc/GTxText.h"
#include "wordproc/TxButtonBar.h"
#include "wordproc/TxRuler.h"
#include "wordproc/TxTextControl.h"

#include <QLabel>
#include <QScopedValueRollback>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Says why the document cannot be edited: no dispatch is open.
const int kNoDispatchNotice[] = {46201, 46202};
// Says that pictures the editor cannot draw are shown as frames and kept.
constexpr int kUnshownPicturesNotice = 48721;

} // namespace

EditorTab::EditorTab(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_commandBarContainer = new QWidget(this);
    m_commandBarContainer->setObjectName(QStringLiteral("commandBarContainer"));
    auto* bars = new QVBoxLayout(m_commandBarContainer);
    bars->setContentsMargins(0, 0, 0, 0);
    bars->setSpacing(0);
    layout->addWidget(m_commandBarContainer);

    m_txToolbar = new TxButtonBar(this);
    m_txToolbar->setObjectName(QStringLiteral("txToolbar"));
    layout->addWidget(m_txToolbar);
    m_txRuler = new TxRuler(this);
    m_txRuler->setObjectName(QStringLiteral("txRuler"));
    layout->addWidget(m_txRuler);

    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("notice"));
    m_notice->setWordWrap(true);
    m_notice->setContentsMargins(10, 6, 10, 6);
    m_notice->setStyleSheet(QStringLiteral("QLabel { background: #fff8d6; color: #4a3d00; "
                                           "border-top: 1px solid #e6d48a; border-bottom: 1px solid #e6d48a; }"));
    m_notice->hide();
    layout->addWidget(m_notice);

    m_editContainer = new QWidget(this);
    m_editContainer->setObjectName(QStringLiteral("editContainer"));
    auto* edit = new QVBoxLayout(m_editContainer);
    edit->setContentsMargins(0, 0, 0, 0);
    m_txEdit = new TxTextControl(m_editContainer);
    m_txEdit->setObjectName(QStringLiteral("txEdit"));
    edit->addWidget(m_txEdit);
    layout->addWidget(m_editContainer, 1);

    // Automatic saving exists but nothing switches it on.
    m_autoSave = new QTimer(this);
    m_autoSave->setInterval(500);
    connect(m_autoSave, &QTimer::timeout, this, [this] {
        try {
            if (isVisible())
                save(GString::rcString(7907));
        } catch (...) {
        }
    });

    // Fires for typing and for loads alike; m_loading is what tells them apart, so code that
    // alters the text without the user has to raise it first.
    connect(m_txEdit->document(), &QTextDocument::contentsChanged, this, [this] {
        if (!m_loading)
            m_edited = true;
    });

    // The right button opens the pop-up menu.
    m_txEdit->setContextMenuPolicy(Qt::CustomContextMenu);
    // The presenter exists only after displayThis, and a read-only document gets no menu, so a
    // right click before a dispatch is open shows nothing.
    connect(m_txEdit, &QWidget::customContextMenuRequested, this, [this] {
        if (m_presenter && !m_txEdit->isReadOnly())
            m_presenter->showPopUpBar();
    });
    // Runs last because it touches the bars, the notice and the word processor. With no model yet,
    // the tab starts read-only with its notice showing.
    updateEditable();
}

EditorTab::~EditorTab()
{
    m_autoSave->stop();
    // The handlers use this tab's members, so the model's connections are cut here, before those
    // members go; QObject would cut them only later, in its own destructor.
    for (const auto& c : m_connections)
        disconnect(c);
}

CDispatchesModel* EditorTab::model() const { return m_model; }

void EditorTab::Create()
{
    guarded("EditorTab", "Create", [&] {
        m_txToolbar->bind(m_txEdit);
        m_txRuler->bind(m_txEdit);
        GTxText::initText(m_txEdit);
        // The page follows the paper chosen in the options or the page set-up.
        connect(GPaperSize::notifier(), &GPaperSize::CNotifier::Changed, m_txEdit, [this](qint32 code) {
            if (GPaperSize::codeOfPage(m_txEdit->pageWidth(), m_txEdit->pageHeight()) == code)
                return;
            const QSizeF page = GPaperSize::pageTwips(code);
            // The paper is the program's setting, which every document takes when it
            // is loaded: following it is no edit of this one.
            const QScopedValueRollback<bool> following(m_loading, true);
            // Height goes in first and width second, each rounded to whole twips.
            GTxText::txSetPaperSize(m_txEdit, qRound(page.height()), qRound(page.width()));
        });
    });
}

void EditorTab::displayThis(CDispatchesModel* model)
{
    guarded("EditorTab", "IValuePresenter_displayThis", [&] {
        // A second call must not leave the old model driving this tab, nor make the same model's
        // signals run the handlers twice.
        for (const auto& c : m_connections)
            disconnect(c);
        m_model = model;
        if (model) {
            m_connections = {
                connect(model, &CDispatchesModel::Created, this, [this] { clearDocument(); }),
                connect(model, &CDispatchesModel::Opened, this, [this] { loadDocument(); }),
                connect(model, &CDispatchesModel::Terminated, this, [this] { clearDocument(); }),
                connect(model, &CDispatchesModel::resumeChanged, this,
                        [this] {
                            if (m_docType == 0)
                                documentChanged(&EditorTab::loadResume);
                        }),
                connect(model, &CDispatchesModel::coverLetterChanged, this,
                        [this] {
                            if (m_docType == 1)
                                documentChanged(&EditorTab::loadCoverLetter);
                        }),
                connect(model, &CDispatchesModel::aboutToSave, this, [this] { handOverEdits(); }),
                connect(model, &CDispatchesModel::queryPendingEdits, this,
                        [this](CDispatchesModel*, int& pending) {
                            // The answer is or-ed in, so a bit already set by another receiver of
                            // the query survives. Type 1 adds unsavedCover, and any other type
                            // adds unsavedResume.
                            if (m_edited && !m_txEdit->isReadOnly())
                                pending |= m_docType == 1 ? CDispatch::unsavedCover : CDispatch::unsavedResume;
                        }),
            };
        }
        if (!m_presenter)
            m_presenter = new CEditorPanelToolbarPresenter(this);
        m_presenter->Create(this);
        m_presenter->displayThis(model);
        GEditorHost::registerTab(this);
        updateEditable();
        // Made while a dispatch is open (the panel is made when first shown): its document now.
        const CDispatch* active = model ? model->Active() : nullptr;
        if (active && active->DispatchType() != dtNone)
            loadDocument();
    });
}

void EditorTab::setMousePointer(int value)
{
    guarded("EditorTab", "MousePointer", [&] {
        m_mousePointer = value;
        // The icon is read at this moment and setMouseIcon only stores its cursor, so the icon has
        // to be set before 99 is chosen.
        if (value == 99)
            m_txEdit->viewport()->setCursor(m_mouseIcon);
        else
            m_txEdit->viewport()->unsetCursor();
    });
}

void EditorTab::save(const QString& sMessage)
{
    guarded("EditorTab", "save", [&] {
        if (QXUTIL::TrimEx(m_txEdit->wholeText()).isEmpty())
            return;
        // The selection is noted before the write and put back after it, start first and then
        // length, so that saving does not move the user's caret.
        const int start = m_txEdit->selStart();
        const int length = m_txEdit->selLength();
        GEditorHost::statusBarMessage(sMessage);
        // Setting the document raises its change event: this control holds
        // that document already and keeps its undo history.
        const QScopedValueRollback<bool> saving(m_saving, true);
        // m_edited is not cleared here: setCover or setResume raises the change signal, and
        // documentChanged clears the mark on seeing m_saving. With no active dispatch nothing is
        // written and the edits stay marked.
        if (CDispatch* active = m_model ? m_model->Active() : nullptr) {
            if (m_docType == 1)
                active->setCover(m_txEdit->saveText(ETextFormat::TxText));
            else
                active->setResume(m_txEdit->saveText(ETextFormat::Rtf));
        }
        m_txEdit->setSelStart(start);
        m_txEdit->setSelLength(length);
    });
}

QString EditorTab::editedText() const
{
    if (!m_edited || m_txEdit->isReadOnly())
        return QString();
    return m_txEdit->saveText(m_docType == 1 ? ETextFormat::TxText : ETextFormat::Rtf);
}

void EditorTab::handOverEdits()
{
    guarded("EditorTab", "handOverEdits", [&] {
        if (m_edited && !m_txEdit->isReadOnly())
            save(GString::rcString(8008));
    });
}

void EditorTab::documentChanged(void (EditorTab::*reload)())
{
    // Take an edited résumé: save raises m_saving, setResume raises resumeChanged, and the call
    // arrives here and clears m_edited. A change from elsewhere finds m_saving false and reloads,
    // which replaces the text and resets the mark.
    if (m_saving)
        m_edited = false;
    else
        (this->*reload)();
}

void EditorTab::loadDocument()
{
    guarded("EditorTab", "loadDocument", [&] {
        if (m_docType == 1)
            loadCoverLetter();
        else
            loadResume();
    });
}

void EditorTab::loadResume()
{
    guarded("EditorTab", "loadResume", [&] {
        updateEditable();
        if (CDispatch* active = m_model ? m_model->Active() : nullptr) {
            loadText(active->Resume());
            nameDocument(*active, false);
        }
    });
}

void EditorTab::loadCoverLetter()
{
    guarded("EditorTab", "loadCoverLetter", [&] {
        updateEditable();
        if (CDispatch* active = m_model ? m_model->Active() : nullptr) {
            // save writes the letter as TxText, but loadText reads its input as RTF, so the letter
            // is fetched in its RTF form.
            loadText(active->CoverAsRtf());
            nameDocument(*active, true);
        }
    });
}

void EditorTab::clearDocument()
{
    guarded("EditorTab", "m_rModel_Terminated", [&] {
        // Emptying the text raises contentsChanged, which would otherwise mark the blank page as
        // the user's edit.
        m_loading = true;
        m_txEdit->setWholeText(QString());
        m_loading = false;
        // Reset before updateEditable, which reads it to decide on the notice.
        m_unshownPictures = false;
        m_edited = false;
        updateEditable();
    });
}

void EditorTab::loadText(const QString& rtf)
{
    m_loading = true;
    {
        const CHourGlass busy;
        m_txEdit->load(rtf, ETextFormat::Rtf, false);
    }
    m_loading = false;
    m_edited = false;
    // Said once, as the document opens: its pictures not drawn here are kept.
    m_unshownPictures = WpImages::unshownCount(m_txEdit->document()) > 0;
    // Repeated although the loaders have called it already, because the picture count is known
    // only now.
    updateEditable();
}

void EditorTab::nameDocument(const CDispatch& dispatch, bool cover)
{
    m_txEdit->setDocumentTitle(GDocumentNames::title(cover, dispatch.personName()));
    m_txEdit->setDocumentAuthor(dispatch.personName());
    m_txEdit->setProposedFileName(GDocumentNames::fileStem(dispatch.Name(), cover));
}

void EditorTab::updateEditable()
{
    const CDispatch* active = m_model ? m_model->Active() : nullptr;
    // An active dispatch is not enough: one of type dtNone is treated as no dispatch.
    const bool open = active && active->DispatchType() != dtNone;
    m_txEdit->setReadOnly(!open);
    // The commands would change a document nobody can keep: the bars wait for a dispatch too.
    m_commandBarContainer->setEnabled(open);
    m_txToolbar->setEnabled(open);
    // A letter tab with no dispatch shows text 46202, any other tab 46201. With one open, text
    // 48721 is set, but the line below shows it only when pictures are left undrawn.
    m_notice->setText(GString::rcString(open ? kUnshownPicturesNotice : kNoDispatchNotice[m_docType == 1 ? 1 : 0]));
    m_notice->setVisible(!open || m_unshownPictures);
}
