#pragma once

#include "controls/CVisualStylesEnabler.h"
#include "core/CKeyedList.h"
#include "mail/CEmailBody.h"
#include "model/wordproc/ETextFormat.h"
#include "model/wordproc/WpDocument.h"
#include "platform/mailer/CMailMessage.h"

#include <QPointer>
#include <QTextFormat>
#include <QTextTable>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CAttachmentFolder;
class CAttachments;
class CEmailProgress;
class CMailError;
class IEMailViewObserver;
class IMailSender;
class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TxButtonBar;
class TxTextControl;
class UEmailField;

// The route of a send.
enum ESendMode : qint32 {
    sendDirect = 0,      // straight to the recipient's mail server
    sendOwnAccount = 1,  // through the sender's own SMTP account
    sendFallBack = 2,    // through the relay
};

// The window in which the user checks and sends one e-mail: sender, recipient,
// subject, attachments and the body in the word processor. It picks the route,
// offers the relay when that route fails, sends the copy to the user and tells
// its listeners of every mail sent or failed.
class CEmailView : public QWidget {
    Q_OBJECT
public:
    explicit CEmailView(QWidget* owner = nullptr);
    ~CEmailView() override;

    void Display(const std::shared_ptr<CAttachments>& Attachments, const QString& ToAddress,
                 const QString& FromAddress, const QString& Subject, const CEmailBody& Body,
                 const QString& Caption, const QString& AttachmentsDisplayName);
    // What the dispatch adds: the sender's name, its own name (for the copy's
    // header) and the private folder its attachment files are in, which goes
    // when the window does.
    void setSenderName(const QString& name) { m_senderName = name; }
    void setDispatchName(const QString& name) { m_dispatchName = name; }
    void setAttachmentFolder(std::unique_ptr<CAttachmentFolder> folder);

    // Where the keyboard goes once the window has closed (the document the mail came from).
    void setReturnFocus(QWidget* widget) { m_returnFocus = widget; }
    // Whether the addresses, the subject or the message differ from what the window
    // opened with (or last sent): closing then asks first.
    bool HasTypedChanges() const;

    void notifyMe(const std::shared_ptr<IEMailViewObserver>& observer);
    bool IsSendingCopy() const { return m_isSendingCopy; }
    bool MustSendCopy() const;
    QString AttachmentText() const;
    ESendMode SendMode() const { return m_sendMode; }

    // Checks the four boxes, marks the failing ones and says what is wrong.
    bool validateData();
    // The user's "send": a new send to the recipient (then the copy, when asked).
    void sendByUser();

    // The route of a sender address: an address whose provider sends only
    // through the relay, an address with a stored login, else directly.
    static ESendMode routeFor(const QString& fromAddress);

    void m_rSender_EmailStatusChanged(int status);
    void m_rSender_ProgressChanged(qint64 bytesSent, qint64 bytesTotal, int percent);
    void m_rSender_SendCompleted(const CMailError& error);
    void m_rProgress_OnCancel();
    void m_rProgress_OnClose();

    // The controls, for the dispatch and for tests.
    QLineEdit* txtFrom() const { return m_txtFrom; }
    UEmailField* efTo() const { return m_efTo; }
    QLineEdit* txtSubject() const { return m_txtSubject; }
    QLineEdit* txtAttachments() const { return m_txtAttachments; }
    QCheckBox* chkBCC() const { return m_chkBCC; }
    QLabel* lblMissing() const { return m_lblMissing; }
    bool SendFailed() const { return m_sendFailed; }
    QLineEdit* txtCopyAddress() const { return m_txtCopyAddress; }
    TxTextControl* txView() const { return m_txView; }
    QToolButton* sendButton() const { return m_sendButton; }
    CEmailProgress* Progress() const;
    const CMailMessage& Message() const { return m_message; }

signals:
    void SentEmail(const QString& FromAddress, const QString& ToAddress, const QString& Subject,
                   const QString& Body, const std::shared_ptr<CAttachments>& Attachments, bool IsCopyToSelf);
    void ErrorSendingEmail(const QString& ToAddress, const QString& Message);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void initGUI();
    void fitToScreen();
    QString typedState() const;
    void rememberAsOpened();
    // The message as it is sent: the page the window writes kept, whatever the screen shows.
    QString messageText(ETextFormat format) const;
    // On screen the message's tables share the window's width, as a mail reader
    // shows them; what is sent keeps the widths they came with.
    void fitTablesToWindow();
    void restoreTableWidths(QTextDocument* copy) const;
    void startAtTheText();
    void send();
    bool setForNormal();
    void setForCopy();
    void sendDirectly();
    // False when the send cannot go on (the password was not given).
    bool sendThroughSMTP();
    void sendThroughFallBackServer();
    bool askForRelay(const QString& text);
    void startSend(const CMailMessage& message);
    void useSender(std::unique_ptr<IMailSender> sender);
    void finishFailed(const CMailError& error);
    void endSend();
    void abandonSend();
    void backToMessage();
    void markBox(QWidget* box, bool ok);

    CVisualStylesEnabler m_styles;
    std::shared_ptr<CAttachments> m_attachments;
    std::unique_ptr<CAttachmentFolder> m_folder;
    QString m_fromAddress;
    QString m_toAddress;
    QString m_subject;
    CEmailBody m_body;
    QString m_caption;
    QString m_attachmentText;
    QString m_senderName;
    QString m_dispatchName;
    CMailMessage m_message;
    WpDocument::PageSetup m_mailPage;
    std::vector<std::pair<QPointer<QTextTable>, QTextTableFormat>> m_tablesAsSent;
    QString m_openedState;
    QPointer<QWidget> m_returnFocus;
    std::unique_ptr<IMailSender> m_rSender;
    QPointer<CEmailProgress> m_rProgress;
    ESendMode m_sendMode = sendDirect;
    bool m_isSendingCopy = false;
    // The user agreed to the relay for the send under way (and its copy).
    bool m_relayAgreed = false;
    bool m_wentThroughRelay = false;
    // A send runs (its later steps check it, so a stopped send stays stopped).
    bool m_sending = false;
    // The last send failed or stopped: closing its progress goes back to the message.
    bool m_sendFailed = false;
    // The documents that could not be made, each with the reason.
    QStringList m_missing;
    CKeyedList<std::shared_ptr<IEMailViewObserver>> m_observers{"CEMailViewObservers"};

    QToolButton* m_sendButton;
    QToolButton* m_cancelButton;
    QCheckBox* m_chkBCC;
    QLineEdit* m_txtCopyAddress;
    QLineEdit* m_txtFrom;
    UEmailField* m_efTo;
    QLineEdit* m_txtSubject;
    QLineEdit* m_txtAttachments;
    QLabel* m_lblMissing;
    TxButtonBar* m_txButtons;
    TxTextControl* m_txView;
};
