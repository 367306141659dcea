#pragma once

#include <QString>
#include <QStringList>

// One e-mail as the callers fill it: one recipient, the sender's address and
// name, an optional Reply-To, the subject, a plain-text and an HTML body and the
// paths of the files to attach. The content type says which bodies go out.
class CMailMessage {
public:
    enum EContentType { Text = 1, TextAndHtml = 3, Html = 4 };

    // The part of an address after its last "@" (the whole address without one).
    static QString domainOf(const QString& address) { return address.mid(address.lastIndexOf(QLatin1Char('@')) + 1); }

    QString From() const { return m_from; }
    void setFrom(const QString& value) { m_from = value; }
    QString To() const { return m_to; }
    void setTo(const QString& value) { m_to = value; }
    QString SenderName() const { return m_senderName; }
    void setSenderName(const QString& value) { m_senderName = value; }
    QString ReplyTo() const { return m_replyTo; }
    void setReplyTo(const QString& value) { m_replyTo = value; }
    QString Subject() const { return m_subject; }
    void setSubject(const QString& value) { m_subject = value; }
    QString TextBody() const { return m_textBody; }
    void setTextBody(const QString& value) { m_textBody = value; }
    QString HtmlBody() const { return m_htmlBody; }
    void setHtmlBody(const QString& value) { m_htmlBody = value; }
    // 1 text, 3 text and HTML, 4 HTML; any other number sends the text.
    qint32 ContentType() const { return m_contentType; }
    void setContentType(qint32 value) { m_contentType = value; }
    QStringList Attachments() const { return m_attachments; }
    void addAttachment(const QString& path) { m_attachments.append(path); }
    void clearAttachments() { m_attachments.clear(); }
    // Named in the X-Mailer header when set.
    QString Mailer() const { return m_mailer; }
    void setMailer(const QString& value) { m_mailer = value; }
    // Seeds the Message-ID, so the message can be recognised.
    QString IdText() const { return m_idText; }
    void setIdText(const QString& value) { m_idText = value; }
    // The callers' two message options (to a recipient or a copy, and a number);
    // kept with the message, no effect on what is sent.
    bool Option() const { return m_option; }
    void setOption(bool value) { m_option = value; }
    qint32 NumericOption() const { return m_numericOption; }
    void setNumericOption(qint32 value) { m_numericOption = value; }

private:
    QString m_from;
    QString m_to;
    QString m_senderName;
    QString m_replyTo;
    QString m_subject;
    QString m_textBody;
    QString m_htmlBody;
    qint32 m_contentType = Text;
    QStringList m_attachments;
    QString m_mailer;
    QString m_idText;
    bool m_option = false;
    qint32 m_numericOption = 0;
};
