#include "mail/CEmailView.h"

#include "controls/CColor.h"
#include "controls/CPaneCycler.h"
#include "controls/UMemoCombo.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "mail/CAttachmentFolder.h"
#include "mail/CAttachments.h"
#include "mail/CEmailProgress.h"
#include "mail/GEmail.h"
#include "mail/IEMailViewObserver.h"
#include "mail/UEmailField.h"
#include "platform/mailer/CEmailAddressValidator.h"
#include "platform/mailer/CMailError.h"
#include "platform/mailer/IMailSender.h"
#include "widgets/common/KeyActivation.h"
#include "model/wordproc/HtmlWriter.h"
#include "model/wordproc/RtfWriter.h"
#include "model/wordproc/WpDocument.h"
#include "model/wordproc/WpSymbolFont.h"
#include "wordproc/CTextConverter.h"
#include "model/wordproc/ETextFormat.h"
#include "wordproc/GTxText.h"
#include "wordproc/TxButtonBar.h"
#include "wordproc/TxTextControl.h"
#include "services/GApp.h"
#include "services/GPlainBox.h"
#include "services/GUtil.h"

#include <QCheckBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QGridLayout>
#include <QFont>
#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QLocale>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QShortcut>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace {

const char* const kCEmailViewModule = "CEmailView";
const QString kRemembered = QStringLiteral("CEmailView.efTo");
const QString kSeparator = QStringLiteral("\r\n\r\n\r\n");
const qint32 kInvalidBack = 0x80FFFF;  // light yellow
// The message's distance from the edges of its box on screen, in twips.
const qint32 kScreenMargin = 90;
// The size the window opens at: 10950 × 8055 twips, at 15 twips a pixel.
const QSize kOpenSize(730, 537);

enum Strings {
    SendText = 8811, SendTip = 8812, CancelText = 5012, CancelTip = 8813,
    FromLabel = 8814, ToLabel = 8815, SubjectLabel = 8817, AttachmentsLabel = 8818,
    FromTip = 8819, ToTip = 8820, SubjectTip = 8825, VerifyText = 5019, CopyText = 8117,
    InvalidTitle = 7902, NoSender = 7057, NoRecipient = 7058, NoSubject = 7059,
    SendingTo = 8816, SendingCopyTo = 8118, CopySuffix = 8119,
    RefusedText = 8114, CopyComing = 8899, SentText = 8829,
    RelayQuestion = 43630, RelayForcedQuestion = 43631, RelayTitle = 43632, RelayUsed = 43633,
    SendAbandoned = 43634,
    SenderBusy = 48107, MissingTitle = 48113, MissingQuestion = 48114, MissingNote = 48115,
    MissingGone = 48106, MissingUnknown = 48116, DropTitle = 48170, DropQuestion = 48171,
    SeveralRecipients = 48155, SeveralCopies = 48156, NoCopy = 48157,
};

std::unique_ptr<IMailSender> makeSender(bool relay)
{
    return relay ? GEmail::makeFallBackSender() : GEmail::makeDefaultSender();
}

QString now()
{
    return QLocale(QLocale::Spanish).toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
}

bool hasLoginRefused(const CMailError& error)
{
    if (error.LoginRefused())
        return true;
    return error.Previous() && hasLoginRefused(*error.Previous());
}

QLabel* fieldLabel(int id, QWidget* parent)
{
    auto* label = new QLabel(GString::rcString(id), parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace

CEmailView::CEmailView(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("CEmailView"));
    m_attachments = std::make_shared<CAttachments>();

    auto* actions = new QToolBar(this);
    actions->setObjectName(QStringLiteral("tlbActions"));
    actions->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_sendButton = new QToolButton(actions);
    m_sendButton->setObjectName(QStringLiteral("send"));
    m_sendButton->setIcon(QIcon::fromTheme(QStringLiteral("mail-send")));
    m_sendButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_cancelButton = new QToolButton(actions);
    m_cancelButton->setObjectName(QStringLiteral("cancel"));
    m_cancelButton->setIcon(QIcon::fromTheme(QStringLiteral("window-close")));
    m_cancelButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_chkBCC = new QCheckBox(actions);
    m_chkBCC->setObjectName(QStringLiteral("chkBCC"));
    m_txtCopyAddress = new QLineEdit(actions);
    m_txtCopyAddress->setObjectName(QStringLiteral("txtCopyAddress"));
    m_txtCopyAddress->setEnabled(false);
    actions->addWidget(m_sendButton);
    actions->addWidget(m_cancelButton);
    actions->addSeparator();
    actions->addWidget(m_chkBCC);
    actions->addWidget(m_txtCopyAddress);

    m_txtFrom = new QLineEdit(this);
    m_txtFrom->setObjectName(QStringLiteral("txtFrom"));
    m_efTo = new UEmailField(this);
    m_efTo->setObjectName(QStringLiteral("efTo"));
    m_txtSubject = new QLineEdit(this);
    m_txtSubject->setObjectName(QStringLiteral("txtSubject"));
    m_txtAttachments = new QLineEdit(this);
    m_txtAttachments->setObjectName(QStringLiteral("txtAttachments"));
    m_txtAttachments->setReadOnly(true);

    // The address and subject boxes are one pane for F6, between the toolbar and the message.
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("header"));
    auto* fields = new QGridLayout(header);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setColumnMinimumWidth(0, 90);
    fields->addWidget(fieldLabel(FromLabel, this), 0, 0);
    fields->addWidget(m_txtFrom, 0, 1);
    fields->addWidget(fieldLabel(ToLabel, this), 1, 0);
    fields->addWidget(m_efTo, 1, 1);
    fields->addWidget(fieldLabel(SubjectLabel, this), 2, 0);
    fields->addWidget(m_txtSubject, 2, 1);
    fields->addWidget(fieldLabel(AttachmentsLabel, this), 3, 0);
    fields->addWidget(m_txtAttachments, 3, 1);
    m_lblMissing = new QLabel(this);
    m_lblMissing->setObjectName(QStringLiteral("lblMissing"));
    m_lblMissing->setTextFormat(Qt::PlainText);
    m_lblMissing->setWordWrap(true);
    m_lblMissing->setStyleSheet(QStringLiteral("color: #b00000;"));
    m_lblMissing->hide();
    fields->addWidget(m_lblMissing, 4, 1);

    m_txButtons = new TxButtonBar(this);
    m_txButtons->setObjectName(QStringLiteral("txButtons"));
    m_txView = new TxTextControl(this);
    m_txView->setObjectName(QStringLiteral("txView"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 0, 6, 6);
    layout->addWidget(actions);
    layout->addWidget(header);
    layout->addWidget(m_txButtons);
    layout->addWidget(m_txView, 1);
    // In the message Tab is typed as a tab: F6 and Shift+F6 are the way out (and back).
    // From the addresses F6 goes where the work goes on: the message, then the buttons
    // that send it; the format bar comes last.
    auto* panes = new CPaneCycler(this);
    panes->setPanes({header, m_txView, actions, m_txButtons});

    connect(m_sendButton, &QToolButton::clicked, this, &CEmailView::sendByUser);
    // The window stays with the dispatch until the next send replaces it.
    connect(m_cancelButton, &QToolButton::clicked, this, [this] { close(); });
    // Return presses the focused button, as Space does.
    for (QToolButton* button : {m_sendButton, m_cancelButton})
        KeyActivation::install(button, [button] { button->click(); }, KeyActivation::Keys::ReturnOnly);
    connect(m_chkBCC, &QCheckBox::toggled, m_txtCopyAddress, &QLineEdit::setEnabled);
    connect(m_txtFrom, &QLineEdit::editingFinished, this, [this] {
        if (m_txtFrom->isModified()) {
            m_txtFrom->setModified(false);
            GEmail::checkForConflicts(m_txtFrom->text().trimmed());
        }
    });
    // Esc is "Cerrar", as in a dialog (an open list takes it first).
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, [this] { close(); });
    m_efTo->Create();
    resize(kOpenSize);
}

CEmailView::~CEmailView()
{
    guarded(kCEmailViewModule, "Form_Unload", [&] {
        if (m_rProgress)
            delete m_rProgress.data();
        m_efTo->saveAs(kRemembered);
        m_rSender.reset();
        GEmail::forgetPassword();
    });
}

void CEmailView::setAttachmentFolder(std::unique_ptr<CAttachmentFolder> folder) { m_folder = std::move(folder); }

void CEmailView::notifyMe(const std::shared_ptr<IEMailViewObserver>& observer)
{
    guarded(kCEmailViewModule, "notifyMe", [&] { m_observers.add(observer, QVariant()); });
}

CEmailProgress* CEmailView::Progress() const { return m_rProgress.data(); }

bool CEmailView::MustSendCopy() const { return m_chkBCC->isChecked(); }

QString CEmailView::AttachmentText() const { return m_attachmentText; }

void CEmailView::Display(const std::shared_ptr<CAttachments>& Attachments, const QString& ToAddress,
                         const QString& FromAddress, const QString& Subject, const CEmailBody& Body,
                         const QString& Caption, const QString& AttachmentsDisplayName)
{
    guarded(kCEmailViewModule, "Display", [&] {
        m_attachments = Attachments ? Attachments : std::make_shared<CAttachments>();
        m_toAddress = ToAddress;
        m_fromAddress = FromAddress;
        m_subject = Subject;
        m_body = Body;
        m_caption = Caption;
        // A file that is gone (or was never written) is not offered, and the window
        // says which document is missing and why.
        const bool expected = m_attachments->Count() > 0;
        m_missing.clear();
        for (int i = m_attachments->Count(); i >= 1; --i) {
            const auto item = m_attachments->Item(i);
            if (item && !item->Path.isEmpty() && QFileInfo(item->Path).isFile())
                continue;
            if (item) {
                const QString name = item->Title.isEmpty() ? QFileInfo(item->Path).fileName() : item->Title;
                const QString reason = !item->Failure.isEmpty() ? item->Failure
                                       : item->Path.isEmpty()   ? GString::rcString(MissingUnknown)
                                                                : GString::rcString(MissingGone);
                m_missing.prepend(name + QStringLiteral(": ") + reason);
            }
            m_attachments->Remove(i);
        }
        // Exactly the files that will go.
        QStringList names;
        for (const auto& item : m_attachments->NewEnum())
            names << QFileInfo(item->Path).fileName();
        m_attachmentText = !names.isEmpty() ? names.join(QStringLiteral(", "))
                           : expected        ? GString::rcString(8824)
                                             : AttachmentsDisplayName;
        initGUI();
        fitToScreen();
        show();
        raise();
        activateWindow();
        // The keyboard starts where the person types first: the recipient while there is
        // none, else the message.
        QWidget* start = m_txView;
        if (m_efTo->Email().trimmed().isEmpty())
            for (QWidget* w = m_efTo->nextInFocusChain(); w && m_efTo->isAncestorOf(w); w = w->nextInFocusChain())
                if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->focusProxy()) {
                    start = w;
                    break;
                }
        start->setFocus(Qt::OtherFocusReason);
        rememberAsOpened();
    });
}

void CEmailView::fitToScreen()
{
    // The window's own size, smaller where the screen's free area is smaller, centred
    // on its owner (the editor's window) and wholly inside the screen it opens on.
    QWidget* owner = parentWidget();
    const QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        resize(kOpenSize);
        if (owner)
            GUtil::centerOnWindow(this, owner, false);
        return;
    }
    const QRect work = screen->availableGeometry();
    // The window manager's frame around the window, guessed where it is not known yet.
    const QSize frame = isVisible() ? frameGeometry().size() - size() : QSize(8, 32);
    const QSize room = work.size() - frame;
    resize(std::min(kOpenSize.width(), room.width()), std::min(kOpenSize.height(), room.height()));
    if (owner)
        GUtil::centerOnWindow(this, owner, false);
    QPoint at = pos();
    at.setX(std::clamp(at.x(), work.left(), std::max(work.left(), work.right() - frame.width() - width())));
    at.setY(std::clamp(at.y(), work.top(), std::max(work.top(), work.bottom() - frame.height() - height())));
    move(at);
}

QString CEmailView::typedState() const
{
    return QStringList{m_txtFrom->text(), m_efTo->Email(), m_txtSubject->text(), m_txView->saveText(ETextFormat::Html)}
        .join(QChar(0));
}

void CEmailView::rememberAsOpened() { m_openedState = typedState(); }

bool CEmailView::HasTypedChanges() const { return typedState() != m_openedState; }

QString CEmailView::messageText(ETextFormat format) const
{
    if (format == ETextFormat::Ansi)
        return m_txView->saveText(format);
    // The message is shown as mail is, without the page; what is sent is laid out on the
    // page's text width, as the documents are (the HTML as the HTML export, made for mail).
    std::unique_ptr<QTextDocument> copy = WpDocument::cloned(m_txView->document());
    copy->setUndoRedoEnabled(false);
    restoreTableWidths(copy.get());
    WpDocument::applyPageFormat(copy.get(), m_mailPage);
    if (format == ETextFormat::Html)
        return HtmlWriter::mailBody(copy.get());
    return RtfWriter::write(copy.get(), m_mailPage);
}

void CEmailView::initGUI()
{
    setWindowTitle(m_caption);
    m_sendButton->setText(GString::rcString(SendText));
    m_sendButton->setToolTip(GString::rcString(SendTip));
    m_cancelButton->setText(GString::rcString(CancelText));
    m_cancelButton->setToolTip(GString::rcString(CancelTip));
    m_txtFrom->setToolTip(GString::rcString(FromTip));
    m_efTo->setHint(GString::rcString(ToTip));
    m_txtSubject->setToolTip(GString::rcString(SubjectTip));
    m_efTo->setCaption(GString::rcString(VerifyText));
    m_chkBCC->setText(GString::rcString(CopyText));
    // The remembered addresses are offered in the list; the box holds only the
    // recipient given, so nothing typed is added to an old address.
    m_efTo->readFrom(kRemembered);
    m_efTo->cboEmail()->combo()->clearEditText();
    m_txtFrom->setText(m_fromAddress);
    m_txtCopyAddress->setText(m_fromAddress);
    m_efTo->setEmail(m_toAddress);
    m_txtSubject->setText(m_subject);
    m_txtAttachments->setText(m_attachmentText);
    m_lblMissing->setText(GString::rcString(MissingNote) + QLatin1Char('\n') + m_missing.join(QLatin1Char('\n')));
    m_lblMissing->setVisible(!m_missing.isEmpty());
    GTxText::initText(m_txView);
    if (m_body.ContentType == CMailMessage::Text) {
        // A plain message has no font of its own: it shows, and is typed, in the
        // documents' usual one rather than the toolkit's generic "Sans Serif 9".
        QFont mailFont(QStringLiteral("Arial"));
        mailFont.setPointSize(10);
        m_txView->document()->setDefaultFont(mailFont);
        m_txView->load(m_body.AsciiBody, ETextFormat::Ansi, false);
    } else if (!m_body.RichBody.isEmpty()) {
        m_txView->load(m_body.RichBody, ETextFormat::TxText, false);
    } else {
        m_txView->load(m_body.HtmlBody, ETextFormat::Html, false);
    }
    // On screen the message is wrapped to the window, as a mail reader shows it, with
    // no page around it.
    m_mailPage = m_txView->page();
    m_txView->setViewMode(TxTextControl::NormalView);
    GTxText::txSetMargins(m_txView, kScreenMargin, kScreenMargin, kScreenMargin, kScreenMargin);
    fitTablesToWindow();
    startAtTheText();
    // Bound once the message is in: the font box names the message's font.
    m_txButtons->bind(m_txView);
}

void CEmailView::startAtTheText()
{
    // The caret starts on the message's first words outside a table (a letter
    // opens with its letterhead), not in an empty paragraph of no one's font.
    QTextDocument* doc = m_txView->document();
    std::optional<int> first;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        const auto word = std::find_if(text.begin(), text.end(), [](QChar ch) { return !ch.isSpace(); });
        if (word == text.end())
            continue;
        const int at = block.position() + int(word - text.begin());
        if (!first)
            first = at;
        QTextCursor probe(doc);
        probe.setPosition(at);
        if (!probe.currentTable()) {
            first = at;
            break;
        }
    }
    if (!first)
        return;
    QTextCursor caret(doc);
    caret.setPosition(*first);
    m_txView->setTextCursor(caret);
}

namespace {

// The document's tables in the order they are read, those inside cells too.
QList<QTextTable*> tablesIn(const QTextFrame* frame)
{
    QList<QTextTable*> found;
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child))
            found << table;
        found << tablesIn(child);
    }
    return found;
}

} // namespace

void CEmailView::fitTablesToWindow()
{
    m_tablesAsSent.clear();
    QTextDocument* doc = m_txView->document();
    const qreal textWidth = WpDocument::twipsToUnits(std::max(1440, m_mailPage.width - m_mailPage.left - m_mailPage.right));
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    for (QTextTable* table : tablesIn(doc->rootFrame())) {
        QTextTableFormat format = table->format();
        const QList<QTextLength> widths = format.columnWidthConstraints();
        qreal total = 0;
        for (const QTextLength& w : widths)
            total += w.type() == QTextLength::FixedLength ? w.rawValue() : 0;
        const bool allFixed = !widths.isEmpty() && std::all_of(widths.begin(), widths.end(), [](const QTextLength& w) {
            return w.type() == QTextLength::FixedLength;
        });
        if (!allFixed || total <= 0)
            continue;
        m_tablesAsSent.emplace_back(table, format);
        QList<QTextLength> shares;
        for (const QTextLength& w : widths)
            shares << QTextLength(QTextLength::PercentageLength, w.rawValue() * 100 / total);
        format.setColumnWidthConstraints(shares);
        format.setWidth(QTextLength(QTextLength::PercentageLength, std::min<qreal>(100, total * 100 / textWidth)));
        table->setFormat(format);
    }
    doc->setUndoRedoEnabled(undo);
}

void CEmailView::restoreTableWidths(QTextDocument* copy) const
{
    const QList<QTextTable*> shown = tablesIn(m_txView->document()->rootFrame());
    const QList<QTextTable*> copied = tablesIn(copy->rootFrame());
    if (shown.size() != copied.size())
        return;
    for (const auto& [table, format] : m_tablesAsSent) {
        const qsizetype at = table ? shown.indexOf(table.data()) : -1;
        if (at < 0)
            continue;
        QTextTableFormat kept = copied.at(at)->format();
        kept.setColumnWidthConstraints(format.columnWidthConstraints());
        kept.setWidth(format.width());
        copied.at(at)->setFormat(kept);
    }
}

void CEmailView::markBox(QWidget* box, bool ok)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, ok ? QGuiApplication::palette().color(QPalette::Base) : CColor::toQColor(kInvalidBack));
    box->setPalette(palette);
    if (auto* field = qobject_cast<UEmailField*>(box))
        field->setBackColor(ok ? CColor::fromQColor(QGuiApplication::palette().color(QPalette::Base)) : kInvalidBack);
}

bool CEmailView::validateData()
{
    return guarded(kCEmailViewModule, "validateData", false, [&] {
        const auto check = [&](QWidget* box, bool ok, int message) {
            markBox(box, ok);
            if (!ok)
                GPlainBox::show(QStringLiteral("CEmailView.validateData"), GPlainBox::Icon::Information,
                                GString::rcString(InvalidTitle), GString::rcString(message), this);
            return ok;
        };
        // The form of an address is checked here, where the person can correct it.
        const auto address = [](const QString& text) {
            return CEmailAddressValidator::hasValidSyntax(text.trimmed());
        };
        // A message goes to one address: a list is told as such, not as a mistyped address.
        const auto several = [](const QString& text) { return text.count(QLatin1Char('@')) > 1; };
        const QString to = m_efTo->Email();
        const QString copy = m_txtCopyAddress->text();
        bool ok = check(m_txtFrom, address(m_txtFrom->text()), NoSender);
        ok = check(m_efTo, address(to), several(to) ? SeveralRecipients : NoRecipient) && ok;
        ok = check(m_txtCopyAddress, !m_chkBCC->isChecked() || address(copy), several(copy) ? SeveralCopies : NoCopy)
             && ok;
        ok = check(m_txtSubject, !m_txtSubject->text().isEmpty(), NoSubject) && ok;
        return ok;
    });
}

ESendMode CEmailView::routeFor(const QString& fromAddress)
{
    const QString from = fromAddress.trimmed();
    if (GEmail::isHotmail(from))
        return sendFallBack;
    // A server that is set is used, with or without a login: never a silent change of route.
    GEmail::readAccountFromRegistry(from);
    const bool own = GEmail::SMTPServerDefined();
    GEmail::forgetPassword();
    return own ? sendOwnAccount : sendDirect;
}

void CEmailView::sendByUser()
{
    guarded(kCEmailViewModule, "tlbActions_ButtonClick", [&] {
        // Every send the user starts goes to the recipient first.
        m_isSendingCopy = false;
        m_relayAgreed = false;
        m_wentThroughRelay = false;
        // A document that could not be made stays behind only when the person says so.
        if (!m_missing.isEmpty()) {
            if (!validateData())
                return;
            if (GPlainBox::askYesNo(QStringLiteral("CEmailView.missingAttachments"), GPlainBox::Icon::Warning,
                                    GString::rcString(MissingTitle),
                                    GString::rcString(MissingQuestion)
                                        .replace(QLatin1String("%1"), m_missing.join(QStringLiteral("\n"))),
                                    this) != 6)
                return;
        }
        send();
    });
}

void CEmailView::send()
{
    guarded(kCEmailViewModule, "send", [&] {
        m_message = CMailMessage();
        m_message.setFrom(m_fromAddress);
        m_message.setTo(m_toAddress);
        m_message.setContentType(CMailMessage::Text);
        m_message.setTextBody(messageText(ETextFormat::Ansi));
        if (MustSendCopy() && m_isSendingCopy)
            setForCopy();
        else if (!setForNormal())
            return;
        if (!m_rProgress) {
            m_rProgress = new CEmailProgress(this);
            connect(m_rProgress, &CEmailProgress::OnCancel, this, &CEmailView::m_rProgress_OnCancel);
            connect(m_rProgress, &CEmailProgress::OnClose, this, &CEmailView::m_rProgress_OnClose);
        }
        if (!m_isSendingCopy) {
            m_rProgress->setWindowTitle(GString::rcString(SendingTo).replace(QLatin1String("%1"), m_efTo->Email().trimmed()));
            m_rProgress->setStatus(QString());
        }
        m_rProgress->setProgress(0);
        m_rProgress->setCloseEnabled(false);
        m_sending = true;
        m_sendFailed = false;
        setEnabled(false);
        // The progress window is ours but a window of its own: its cancel stays usable.
        m_rProgress->setEnabled(true);
        m_rProgress->show();
        m_rProgress->repaint();
        switch (routeFor(m_txtFrom->text())) {
        case sendFallBack:
            if (!m_relayAgreed
                && !askForRelay(GString::rcString(RelayForcedQuestion).replace(QLatin1String("%1"), QStringLiteral("Hotmail")))) {
                abandonSend();
                return;
            }
            m_sendMode = sendFallBack;
            sendThroughFallBackServer();
            break;
        case sendOwnAccount:
            m_sendMode = sendOwnAccount;
            if (!sendThroughSMTP())
                abandonSend();
            break;
        default:
            m_sendMode = sendDirect;
            sendDirectly();
            break;
        }
    });
}

bool CEmailView::setForNormal()
{
    if (!validateData())
        return false;
    m_message.setOption(true);
    m_message.setNumericOption(1);
    const QString from = m_txtFrom->text().trimmed();
    m_message.setFrom(from);
    m_message.setReplyTo(from);
    m_message.setSenderName(m_senderName);
    m_message.setTo(m_efTo->Email().trimmed());
    m_message.setSubject(m_txtSubject->text().trimmed());
    m_message.setIdText(m_message.Subject() + now());
    m_message.setMailer(GApp::AppName());
    m_message.clearAttachments();
    for (const auto& item : m_attachments->NewEnum())
        m_message.addAttachment(item->Path);
    const qint32 type = m_body.ContentType;
    m_message.setContentType(type);
    if (type == CMailMessage::Text) {
        m_message.setTextBody(messageText(ETextFormat::Ansi).trimmed());
    } else if (type == CMailMessage::Html) {
        m_message.setHtmlBody(messageText(ETextFormat::Html).trimmed());
    } else {
        m_message.setTextBody(messageText(ETextFormat::Ansi).trimmed());
        m_message.setHtmlBody(messageText(ETextFormat::Html).trimmed());
    }
    return true;
}

void CEmailView::setForCopy()
{
    // The copy keeps the sender's name, Reply-To and attachments of the mail to the recipient.
    m_message.setSenderName(m_senderName);
    m_message.setReplyTo(m_txtFrom->text().trimmed());
    for (const auto& item : m_attachments->NewEnum())
        m_message.addAttachment(item->Path);
    CTextConverter converter;
    // A plain-text mail has no HTML body: its text is what the copy shows. A formatted
    // one goes over as the document it is, to be written for mail as the original was.
    if (m_body.ContentType == CMailMessage::Text)
        converter.setAsAnsi(messageText(ETextFormat::Ansi).trimmed());
    else
        converter.setAsTxText(messageText(ETextFormat::TxText));
    const QString header = GString::rcFile(380, QStringLiteral("HTML"))
                               .replace(QLatin1String("%1"), m_dispatchName.toHtmlEscaped())
                               .replace(QLatin1String("%2"), m_efTo->Email().trimmed().toHtmlEscaped())
                               .replace(QLatin1String("%3"), now());
    converter.addAsHtml(header, kSeparator);
    m_message.setTo(m_txtCopyAddress->text().trimmed());
    m_message.setSubject(m_txtSubject->text().trimmed() + QStringLiteral(" - ") + GString::rcString(CopySuffix));
    m_message.setHtmlBody(HtmlWriter::mailBody(converter.txWorker()->document()));
    m_message.setTextBody(converter.AsAnsi());
    m_message.setOption(false);
    m_message.setIdText(m_message.Subject() + now());
    m_message.setMailer(GApp::AppName());
    m_message.setContentType(CMailMessage::TextAndHtml);
    if (m_rProgress)
        m_rProgress->setWindowTitle(
            GString::rcString(SendingCopyTo).replace(QLatin1String("%1"), m_txtCopyAddress->text().trimmed()));
}

void CEmailView::useSender(std::unique_ptr<IMailSender> sender)
{
    m_rSender = std::move(sender);
    connect(m_rSender.get(), &IMailSender::EmailStatusChanged, this,
            [this](int status, const CMailMessage&) { m_rSender_EmailStatusChanged(status); });
    connect(m_rSender.get(), &IMailSender::ProgressChanged, this, &CEmailView::m_rSender_ProgressChanged);
    connect(m_rSender.get(), &IMailSender::SendCompleted, this, &CEmailView::m_rSender_SendCompleted);
}

void CEmailView::startSend(const CMailMessage& message)
{
    if (!m_rSender->send(message))
        m_rSender_SendCompleted(CMailError(CMailError::NotConfigured, GString::rcString(SenderBusy)));
}

void CEmailView::sendDirectly()
{
    useSender(makeSender(false));
    m_rSender->setHost(QString());
    m_rSender->setUser(QString());
    m_rSender->setPassword(QString());
    startSend(m_message);
}

bool CEmailView::sendThroughSMTP()
{
    GEmail::readAccountFromRegistry(m_message.From());
    const QString server = GEmail::SMTPServer();
    const QString user = GEmail::UserName();
    QString password = GEmail::Password();
    // The account holds it no longer; the sender does until the send ends.
    GEmail::forgetPassword();
    if (!user.isEmpty() && password.isEmpty()) {
        // No keyring kept it: asked now, above the progress window, and kept for
        // this run (as the question says) until the server refuses it.
        const auto typed = GEmail::askForPassword(m_message.From(), m_rProgress);
        if (!typed)
            return false;
        password = *typed;
        GEmail::keepPasswordForRun(m_message.From(), password);
    }
    useSender(makeSender(false));
    m_rSender->setHost(server);
    m_rSender->setUser(user);
    m_rSender->setPassword(password);
    startSend(m_message);
    return true;
}

void CEmailView::sendThroughFallBackServer()
{
    useSender(makeSender(true));
    m_rSender->setTimeout(20);
    m_wentThroughRelay = true;
    CMailMessage relayed = m_message;
    startSend(GEmail::makeEmailForFallBackServer(relayed));
}

bool CEmailView::askForRelay(const QString& text)
{
    if (m_relayAgreed)
        return true;
    // Above the progress window, which keeps itself in front.
    QWidget* owner = m_rProgress && m_rProgress->isVisible() ? static_cast<QWidget*>(m_rProgress) : this;
    m_relayAgreed = GPlainBox::askYesNo(QStringLiteral("CEmailView.relay"), GPlainBox::Icon::Question,
                                        GString::rcString(RelayTitle), text, owner) == 6;
    return m_relayAgreed;
}

void CEmailView::m_rSender_EmailStatusChanged(int status)
{
    guarded(kCEmailViewModule, "m_rSender_EmailStatusChanged", [&] {
        if (m_rProgress)
            m_rProgress->showSenderStatus(status);
    });
}

void CEmailView::m_rSender_ProgressChanged(qint64 bytesSent, qint64 bytesTotal, int percent)
{
    guarded(kCEmailViewModule, "m_rSender_ProgressChanged", [&] {
        if (m_rProgress)
            m_rProgress->showSenderProgress(bytesSent, bytesTotal, percent, true);
    });
}

void CEmailView::m_rSender_SendCompleted(const CMailError& error)
{
    guarded(kCEmailViewModule, "m_rSender_SendCompleted", [&] {
        if (m_rSender)
            m_rSender->setPassword(QString());
        GEmail::forgetPassword();
        if (!m_sending)
            return;
        // A password the server refused is asked for again at the next send; a
        // server that was down or a send that failed otherwise keeps it.
        if (m_sendMode == sendOwnAccount && hasLoginRefused(error))
            GEmail::keepPasswordForRun(m_message.From(), QString());
        if (m_rProgress) {
            m_rProgress->setProgressToMaximum();
            m_rProgress->repaint();
        }
        if (!error.isSuccess()) {
            // Another route cannot help an address refused for good or written wrong
            // (a domain without mail servers).
            const bool routeMatters = error.RefusedRecipient().isEmpty() && error.Number() != CMailError::BadAddress
                                      && error.Number() != CMailError::NoMailServer
                                      && error.Number() != CMailError::MissingAttachment;
            // Never through the relay without the user's yes.
            if (routeMatters && m_sendMode != sendFallBack && GEmail::FallBackServerConfigured()
                && askForRelay(GString::rcString(RelayQuestion).replace(QLatin1String("%1"), GEmail::getFullError(error)))) {
                m_sendMode = sendFallBack;
                // Later than the handler, so the finished sender is not replaced inside its own event.
                QTimer::singleShot(0, this, [this] {
                    guarded(kCEmailViewModule, "sendThroughFallBackServer", [&] {
                        if (m_sending)
                            sendThroughFallBackServer();
                    });
                });
                return;
            }
            finishFailed(error);
            return;
        }
        const QString body = messageText(ETextFormat::Rtf);
        const QString from = m_txtFrom->text().trimmed();
        const QString to = m_efTo->Email().trimmed();
        const QString subject = m_txtSubject->text().trimmed();
        emit SentEmail(from, m_isSendingCopy ? m_txtCopyAddress->text().trimmed() : to, subject, body, m_attachments,
                       m_isSendingCopy);
        for (const auto& observer : m_observers.items())
            observer->SentEmail(from, to, subject, body, m_attachments);
        if (!m_isSendingCopy)
            m_efTo->cboEmail()->addCurrent();
        if (MustSendCopy() && !m_isSendingCopy) {
            m_isSendingCopy = true;
            if (m_rProgress) {
                m_rProgress->setCloseEnabled(false);
                m_rProgress->setStatus(GString::rcString(CopyComing));
            }
            // A pause, not a wait: the window stays disabled meanwhile.
            QTimer::singleShot(1000, this, [this] {
                if (m_sending)
                    send();
            });
            return;
        }
        if (m_rProgress)
            m_rProgress->setStatus(GString::rcString(SentText) +
                                   (m_wentThroughRelay ? QStringLiteral(" ") + GString::rcString(RelayUsed) : QString()));
        // Sent: closing now loses nothing.
        rememberAsOpened();
        endSend();
    });
}

void CEmailView::finishFailed(const CMailError& error)
{
    const bool refused = !error.RefusedRecipient().isEmpty() || error.Number() == 550
                         || error.Description().contains(QLatin1String("550"));
    const QString address = error.RefusedRecipient().isEmpty() ? m_efTo->Email() : error.RefusedRecipient();
    const QString text = refused ? GString::rcString(RefusedText)
                                       .replace(QLatin1String("%1"), address)
                                       .replace(QLatin1String("%2"), m_txtFrom->text())
                                 : GEmail::getFullError(error);
    m_sendFailed = true;
    if (m_rProgress) {
        m_rProgress->setStatus(text);
        m_rProgress->showFailed();
    }
    const QString to = m_efTo->Email().trimmed();
    emit ErrorSendingEmail(to, GEmail::getFullError(error));
    for (const auto& observer : m_observers.items())
        observer->ErrorSendingEmail(to, GEmail::getFullError(error));
    endSend();
}

void CEmailView::endSend()
{
    m_sending = false;
    if (m_rProgress)
        m_rProgress->setCloseEnabled(true);
    setEnabled(true);
}

void CEmailView::abandonSend()
{
    m_sendFailed = true;
    if (m_rProgress) {
        m_rProgress->setStatus(GString::rcString(SendAbandoned));
        m_rProgress->showFailed();
    }
    endSend();
}

void CEmailView::backToMessage()
{
    // The message stays as typed, to be corrected and sent again.
    if (m_rProgress)
        m_rProgress->hide();
    setEnabled(true);
    raise();
    activateWindow();
}

void CEmailView::m_rProgress_OnCancel()
{
    guarded(kCEmailViewModule, "m_rProgress_OnCancel", [&] {
        // The send stops (its sender goes, so no completion comes); nothing typed is lost.
        if (m_sending) {
            m_rSender.reset();
            abandonSend();
        }
        backToMessage();
    });
}

void CEmailView::m_rProgress_OnClose()
{
    guarded(kCEmailViewModule, "m_rProgress_OnClose", [&] {
        if (m_sendFailed) {
            backToMessage();
            return;
        }
        setAttribute(Qt::WA_DeleteOnClose);
        close();
    });
}

void CEmailView::closeEvent(QCloseEvent* event)
{
    // What the person typed is dropped only when they say so; Enter keeps writing.
    if (!m_sending && HasTypedChanges()
        && GPlainBox::askYesNo(QStringLiteral("CEmailView.dropTyped"), GPlainBox::Icon::Question,
                               GString::rcString(DropTitle), GString::rcString(DropQuestion), EDefaultAnswer::No, this)
               != 6) {
        event->ignore();
        raise();
        activateWindow();
        return;
    }
    // The files written for this mail go with the window.
    if (m_folder)
        m_folder->clear();
    if (m_rProgress)
        m_rProgress->hide();
    m_efTo->saveAs(kRemembered);
    event->accept();
    // Once dropped it is not asked about again (the window is only hidden until the next send).
    rememberAsOpened();
    // The keyboard goes back where the mail was started from (the document).
    if (QWidget* back = m_returnFocus.data()) {
        QTimer::singleShot(0, back, [back] {
            if (!back->isVisible() || !back->isEnabled())
                return;
            back->window()->activateWindow();
            back->setFocus(Qt::OtherFocusReason);
        });
    }
}
