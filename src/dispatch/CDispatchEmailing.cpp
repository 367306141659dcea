#include "dispatch/CDispatch.h"

#include "model/careerdata/CName.h"
#include "model/careerdata/CPersonalInfoComposite.h"
#include "model/documents/GDocumentNames.h"
#include "core/GSafeFile.h"
#include "core/CDateEx.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "model/dispatches/CEmailLogs.h"
#include "dispatch/INewDispatchController.h"
#include "mail/CAttachment.h"
#include "mail/CAttachmentFolder.h"
#include "mail/CAttachments.h"
#include "mail/CEmailBody.h"
#include "mail/CEmailType.h"
#include "mail/CEmailView.h"
#include "wordproc/CTextConverter.h"
#include "wordproc/TxTextControl.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

namespace {
const QString kSeparator = QStringLiteral("\r\n\r\n\r\n");
const int kPdf = 12;

// Writes the document under its display name in the mail's private folder; an
// attachment with an empty path when that fails.
// Named for the person ("Lucía Ferrer Gil - Currículo.pdf").
std::shared_ptr<CAttachment> writeAttachment(CAttachmentFolder& folder, const QString& person, bool cover, int format,
                                             const QString& rtf)
{
    auto attachment = std::make_shared<CAttachment>();
    const QString name =
        GDocumentNames::fileStem(person, cover) + (format == kPdf ? QStringLiteral(".pdf") : QStringLiteral(".rtf"));
    const QString path = folder.filePath(name);
    QByteArray bytes;
    CTextConverter converter;
    // Each copy names the document and its author in its properties, as the PDF does.
    converter.txWorker()->setDocumentTitle(GDocumentNames::title(cover, person));
    converter.txWorker()->setDocumentAuthor(person.simplified());
    converter.setAsRtf(rtf);
    if (format == kPdf)
        bytes = converter.AsPDF();
    else if (!rtf.trimmed().isEmpty())
        // Our RTF is plain ASCII with escapes.
        bytes = converter.txWorker()->sentCopy(ETextFormat::Rtf);
    if (!path.isEmpty() && !bytes.isEmpty() && GSafeFile::write(path, bytes))
        attachment->Path = path;
    else
        // Why it is missing, for the compose window to say (empty, not converted, not written).
        attachment->Failure = GString::rcString(rtf.trimmed().isEmpty() ? 48104 : bytes.isEmpty() ? 48103 : 48105);
    attachment->Title = QFileInfo(path.isEmpty() ? name : path).completeBaseName();
    return attachment;
}
} // namespace

CEmailView* CDispatch::EmailView() const { return m_emailView.data(); }

QString CDispatch::personName() const
{
    if (!m_careerLog)
        return QString();
    const CName name = m_careerLog->Name();
    return (name.FirstName() + QLatin1Char(' ') + name.LastName()).simplified();
}

std::shared_ptr<CAttachment> CDispatch::makeTempResume(int format, CAttachmentFolder& folder)
{
    return guarded("CDispatch.cls", "makeTempResume", std::make_shared<CAttachment>(),
                   [&] { return writeAttachment(folder, personName(), false, format, ResumeAsRTF()); });
}

std::shared_ptr<CAttachment> CDispatch::makeTempCover(int format, CAttachmentFolder& folder)
{
    return guarded("CDispatch.cls", "makeTempCover", std::make_shared<CAttachment>(),
                   [&] { return writeAttachment(folder, personName(), true, format, CoverAsRtf()); });
}

void CDispatch::sendByEmail(const QString& FromAddress, const QString& ToAddress, const QString& Subj)
{
    guarded("CDispatch.cls", "sendByEmail", [&] {
        if (!m_hasValidDispatch)
            return;
        // The keyboard comes back to where the send was started (the document), whether
        // the send is cancelled or its window closes.
        const QPointer<QWidget> startedFrom = QApplication::focusWidget();
        const auto giveBackFocus = [startedFrom] {
            if (startedFrom && startedFrom->isVisible()) {
                startedFrom->window()->activateWindow();
                startedFrom->setFocus(Qt::OtherFocusReason);
            }
        };
        // The window of an earlier send (and its files) gives way to the new one, once
        // what was typed in it may go.
        if (m_emailView) {
            m_emailView->setAttribute(Qt::WA_DeleteOnClose);
            if (!m_emailView->close())
                return;
        }
        QWidget* owner = GNewDispatchWizard::mainWindow();
        const EEmailFormat format = CEmailType(owner).getEmailType();
        if (format == emailFormatNone) {
            giveBackFocus();
            return;
        }

        CEmailBody body;
        body.ContentType = 3;
        CTextConverter worker;
        switch (format) {
        // The formatted bodies go over as the documents are (formats and ornaments
        // marked), for the mail window to write them as HTML and as plain text.
        case emailFormatBodyFormatted:
            worker.setAsRtf(ResumeAsRTF());
            worker.addAsTxText(Cover(), kSeparator);
            body.RichBody = worker.AsTxText();
            break;
        case emailFormatBodyPlainText:
            worker.setAsRtf(ResumeAsRTF());
            worker.addAsRtf(CoverAsRtf(), kSeparator);
            worker.setAsAnsi(worker.AsAnsi());
            body.HtmlBody = worker.asHtml();
            break;
        case emailFormatPdfResumeFormattedLetter:
            worker.setAsTxText(Cover());
            body.RichBody = worker.AsTxText();
            break;
        case emailFormatPdfResumePlainLetter:
            body.ContentType = 1;
            worker.setAsTxText(Cover());
            body.AsciiBody = worker.AsAnsi();
            break;
        default:
            worker.setAsAnsi(GString::rcString(7056));
            body.AsciiBody = worker.AsAnsi();
            body.HtmlBody = worker.asHtml();
            break;
        }

        auto folder = std::make_unique<CAttachmentFolder>();
        auto attachments = std::make_shared<CAttachments>();
        QString attachmentText = GString::rcString(8824);
        switch (format) {
        case emailFormatBothRtf:
            attachments->Add(makeTempResume(kRtf, *folder));
            attachments->Add(makeTempCover(kRtf, *folder));
            attachmentText = GString::rcString(8823);
            break;
        case emailFormatBothPdf:
            attachments->Add(makeTempResume(kPdf, *folder));
            attachments->Add(makeTempCover(kPdf, *folder));
            attachmentText = GString::rcString(8823);
            break;
        case emailFormatPdfResumeFormattedLetter:
        case emailFormatPdfResumePlainLetter:
            attachments->Add(makeTempResume(kPdf, *folder));
            attachmentText = GString::rcString(8822);
            break;
        default:
            break;
        }

        auto* view = new CEmailView(owner);
        view->setAttribute(Qt::WA_DeleteOnClose, false);
        m_emailView = view;
        connect(view, &CEmailView::SentEmail, this, &CDispatch::m_rEmailView_SentEmail);
        view->setAttachmentFolder(std::move(folder));
        view->setReturnFocus(startedFrom);
        view->setDispatchName(m_name);
        if (m_careerLog)
            view->setSenderName(m_careerLog->Name().toString());
        view->Display(attachments, ToAddress, FromAddress, Subj, body,
                      GString::rcString(8810).replace(QLatin1String("%1"), m_name), attachmentText);
    });
}

void CDispatch::m_rEmailView_SentEmail(const QString&, const QString& ToAddress, const QString&, const QString&,
                                       const std::shared_ptr<CAttachments>&, bool IsCopyToSelf)
{
    guarded("CDispatch.cls", "m_rEmailView_SentEmail", [&] {
        if (IsCopyToSelf)
            return;
        m_emailLogs->Add(ToAddress, std::make_shared<CDateEx>());
        m_isDirty = true;
        keepHistory();
    });
}
