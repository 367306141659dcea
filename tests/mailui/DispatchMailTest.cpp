/*
 * Drives a dispatch from its wizard answers to a mail received by a local SMTP server, and checks
 * what arrives, what the dispatch logs and where the keyboard ends up. A typical test builds a
 * dispatch, feeds it to onNewDispatchFinished(), picks the format through answers["CEmailType"]
 * and calls sendByEmail(), which opens a CEmailView. The recipient is typed into that view,
 * sendByUser() starts the send, and the event loop runs until the progress window may be closed.
 * The server numbers its messages from one, so count() is taken before the send and message before
 * + 1 is read after it.
 */
#include "FocusWalk.h"
#include "MailUiFixture.h"
#include "WhenModalShows.h"

#include "../dispatch/DispatchFixture.h"
#include "core/GString.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CDispatchEmailer.h"
#include "model/dispatches/CEmailLogs.h"
#include "mail/CAttachments.h"
#include "mail/CEmailProgress.h"
#include "mail/CEmailType.h"
#include "mail/CEmailView.h"
#include "mail/UEmailField.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// What a program makes of a file's bytes as text (it writes to its standard output).
QString readWith(const QString& program, const QStringList& before, const QStringList& after, const QByteArray& bytes,
                 const QString& suffix)
{
    // The process object is declared later and so destroyed earlier, which keeps the input file in
    // place as long as the program may run.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("in.") + suffix);
    QFile f(path);
    // An unwritable file gives an empty text, as does a program that cannot be started, so the
    // caller's contains() check fails without a crash.
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write(bytes);
    // Closing flushes the buffered bytes; without it the program could read a file that is cut
    // short.
    f.close();
    QProcess p;
    // The path goes between the two lists because some arguments have to follow it: pdftotext gets
    // "-enc UTF-8 in.pdf -", while pandoc gets "-f rtf -t plain in.rtf".
    p.start(program, before + QStringList{path} + after);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString pdfText(const QByteArray& bytes)
{
    // The final "-" sends the text to standard output, where readWith() collects it; without it
    // pdftotext would write a file beside the input. UTF-8 is asked for because readWith() decodes
    // it as that.
    return readWith(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8")}, {QStringLiteral("-")},
                    bytes, QStringLiteral("pdf"));
}

// pdfinfo prints a line for each property with blanks between name and value, so callers match the
// title with a pattern that allows several blanks.
QString pdfInfo(const QByteArray& bytes)
{
    return readWith(QStringLiteral("pdfinfo"), {}, {}, bytes, QStringLiteral("pdf"));
}

QString rtfText(const QByteArray& bytes)
{
    // Pandoc writes to standard output when no output file is named, so nothing has to follow the
    // path.
    return readWith(QStringLiteral("pandoc"), {QStringLiteral("-f"), QStringLiteral("rtf"), QStringLiteral("-t"),
                                               QStringLiteral("plain")}, {}, bytes, QStringLiteral("rtf"));
}

// The dispatch fixture's answers of the new-dispatch wizard.
struct Answers : DispatchTest {
    // Only this static function is used, so no DispatchTest object is made and its SetUp() does
    // not run.
    static CNewDispatchData of(const QString& name) { return answerData(name); }
};

// The caller owns the result and has to keep it while it uses the mail view and the log reached
// through it.
std::unique_ptr<CDispatch> newDispatch()
{
    auto d = std::make_unique<CDispatch>();
    d->Create(0, nullptr, nullptr, nullptr);
    return d;
}

} // namespace

// Gives each test an empty dispatch folder on top of the mail fixture, so that documents left by
// one test cannot turn up in the next.
class DispatchMail : public MailUiTest {
protected:
    void SetUp() override
    {
        // A fatal failure in the base returns from the base alone, so the lines below still run;
        // googletest then skips the test body.
        MailUiTest::SetUp();
        // removeRecursively() takes the folder itself away too, so mkpath() has to make it again
        // before a dispatch is written there.
        QDir(GApp::DispatchPath()).removeRecursively();
        QDir().mkpath(GApp::DispatchPath());
    }
    void TearDown() override
    {
        // Taken down in reverse order: the folder goes while the base fixture is still set up.
        QDir(GApp::DispatchPath()).removeRecursively();
        MailUiTest::TearDown();
    }
};

// Sends one dispatch for each of the six formats and compares the received mail with a table row:
// its parts, the names and types of its attachments, and the text that can be read in them. A
// fresh dispatch for each row makes the single log entry belong to that row's send.
TEST_F(DispatchMail, EachFormatArrivesWithItsBodyAndAttachmentsAndLogsOnce)
{
    // The format is the number the faked choice dialog returns, and html tells whether an HTML
    // part is expected beside the plain text. Format 4 is the one row without it.
    struct Row {
        int format;
        bool html;
        std::vector<std::pair<const char*, const char*>> attachments;  // name, type
        // Text of the attachments box in the compose window, "Ninguno" when nothing is attached.
        const char* attachmentText;
        const char* bodyHas;
    };
    const Row rows[] = {
        // The attachments box names exactly the files that go.
        {1, true, {}, "Ninguno", "Dear"},
        {2, true, {}, "Ninguno", "Dear"},
        // Without a career log the files are named by the document alone.
        {3, true, {{"Currículo.pdf", "application/pdf"}}, "Currículo.pdf", "Dear"},
        {4, false, {{"Currículo.pdf", "application/pdf"}}, "Currículo.pdf", "Dear"},
        {5, true,
         {{"Currículo.rtf", "application/rtf"}, {"Carta de presentación.rtf", "application/rtf"}},
         "Currículo.rtf, Carta de presentación.rtf", "Adjunto mi currículo y mi carta de presentación."},
        {6, true,
         {{"Currículo.pdf", "application/pdf"}, {"Carta de presentación.pdf", "application/pdf"}},
         "Currículo.pdf, Carta de presentación.pdf", "Adjunto mi currículo y mi carta de presentación."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.format);
        auto d = newDispatch();
        // The name carries the format, so format 3 gives "Acme3" and the window title checked
        // below cannot come from the row before.
        d->onNewDispatchFinished(Answers::of(QStringLiteral("Acme%1").arg(r.format)));
        ASSERT_TRUE(d->HasValidDispatch());
        // The fixture's modal hook looks this up when sendByEmail() asks for the format, so it has
        // to be set before that call.
        answers[QStringLiteral("CEmailType")] = r.format;
        d->sendByEmail(QStringLiteral("ana@example.com"), GString::rcString(7060), QStringLiteral("currículo de Ana Gil"));
        // A QPointer turns null when the window is deleted, which lets the wait and the check at
        // the end of the row look at a view that may be gone.
        QPointer<CEmailView> view = d->EmailView();
        ASSERT_TRUE(view);
        // The prompt text does not reach the recipient box.
        EXPECT_FALSE(view->efTo()->Email().contains(GString::rcString(7060)));
        EXPECT_EQ(view->txtAttachments()->text(), QString::fromUtf8(r.attachmentText));
        EXPECT_EQ(view->windowTitle(), QStringLiteral("Enviar currículo por correo electrónico - Acme%1").arg(r.format));
        view->efTo()->setEmail(QStringLiteral("empresa%1@example.org").arg(r.format));
        // The server is shared by the whole suite and still counts the mails of earlier rows, so
        // only the difference tells about this send.
        const int before = s_server->count();
        view->sendByUser();
        // The send is over once the view is enabled again and the progress window may be closed.
        // The view is tested first, so a window that vanished ends in a timeout and not in a
        // crash.
        ASSERT_TRUE(waitFor([&] { return view && view->isEnabled() && view->Progress() && view->Progress()->CloseEnabled(); }));
        // Gives a second, unwanted delivery time to arrive before the exact count is checked.
        settle();
        ASSERT_EQ(s_server->count(), before + 1) << view->Progress()->Status().toStdString();
        const QJsonObject got = s_server->described(before + 1);
        const QJsonObject headers = got.value(QStringLiteral("headers")).toObject();
        EXPECT_EQ(headers.value(QStringLiteral("Subject")).toString(), QStringLiteral("currículo de Ana Gil"));
        // The server describes a mail without an HTML part by a JSON null. A key that is absent
        // would be undefined, not null, and would count as HTML here.
        EXPECT_EQ(!got.value(QStringLiteral("html")).isNull(), r.html);
        EXPECT_TRUE(got.value(QStringLiteral("text")).toString().contains(QString::fromUtf8(r.bodyHas)))
            << got.value(QStringLiteral("text")).toString().toStdString();
        const QJsonArray attachments = got.value(QStringLiteral("attachments")).toArray();
        // Fatal, because the loop below uses the position of a received attachment as an index
        // into the row's list.
        ASSERT_EQ(attachments.size(), qsizetype(r.attachments.size()));
        for (qsizetype i = 0; i < attachments.size(); ++i) {
            const QJsonObject a = attachments.at(i).toObject();
            EXPECT_EQ(a.value(QStringLiteral("filename")).toString(), QString::fromUtf8(r.attachments[size_t(i)].first));
            EXPECT_EQ(a.value(QStringLiteral("content_type")).toString(), QString::fromUtf8(r.attachments[size_t(i)].second));
            // Messages are numbered from one and attachments from zero: with three mails before,
            // this mail is 4 and its first attachment 0.
            const QByteArray bytes = s_server->attachment(before + 1, int(i));
            // The résumé says "Résumé of Ana"; the cover letter "Dear" (pandoc reads the
            // accents of the hand-written test résumé its own way, so only the name is checked there).
            const bool pdf = a.value(QStringLiteral("content_type")).toString() == QStringLiteral("application/pdf");
            // "Curr" stops short of the accented letter and is enough to tell "Currículo.pdf" from
            // "Carta de presentación.pdf".
            const bool resume = a.value(QStringLiteral("filename")).toString().startsWith(QStringLiteral("Curr"));
            const QString expected = resume ? (pdf ? QStringLiteral("Résumé of Ana") : QStringLiteral("Ana"))
                                            : QStringLiteral("Dear");
            const QString text = pdf ? pdfText(bytes) : rtfText(bytes);
            EXPECT_TRUE(text.contains(expected)) << text.toStdString();
            // A PDF carries its title.
            if (pdf)
                EXPECT_TRUE(pdfInfo(bytes).contains(QRegularExpression(
                    resume ? QStringLiteral("Title: +Currículo\\n") : QStringLiteral("Title: +Carta de presentación\\n"))))
                    << pdfInfo(bytes).toStdString();
        }
        // One log entry for the mail to the recipient.
        ASSERT_EQ(d->EmailLogs()->Count(), 1);
        // section() cuts the log's text at the first comma, so the address has to stand in the
        // first field and not just somewhere in the entry.
        EXPECT_EQ(d->EmailLogs()->IsisRepresentation().section(QLatin1Char(','), 0, 0).contains(
                      QStringLiteral("empresa%1@example.org").arg(r.format)),
                  true)
            << d->EmailLogs()->IsisRepresentation().toStdString();
        // Closing the progress window ends the compose window and removes its files.
        const QStringList sentFiles = view->Message().Attachments();
        // The file list was copied before this click, as the view and its message are gone after
        // it.
        view->Progress()->cmdClose()->click();
        settle(50);
        EXPECT_FALSE(view);
        for (const QString& file : sentFiles) {
            EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
            // The folder that held the file has to go as well, or an empty one would be left
            // behind after each mail.
            EXPECT_FALSE(QFileInfo::exists(QFileInfo(file).path())) << file.toStdString();
        }
    }
}

// A recruiter's mail program shows the letter as the documents do: the formatted body
// is the HTML export made for mail (inline styles, a font list, no editor markup), the
// plain body keeps its paragraphs apart by one blank line, without the monogram, with
// bullets as "• " and no line ending in a blank.
TEST_F(DispatchMail, TheBodyReadsAsTheDocumentsInHtmlAndInPlainText)
{
    // A letter with the parts most easily lost or doubled on the way to a mail: a table row with
    // monogram and name, thin spacer paragraphs that hold just a no-break space, a line ending in
    // two blanks, and hanging bullets. The \' escapes are bytes of code page 1252, so "Bego\'f1a"
    // reads "Begoña".
    const QString letter = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Garamond;}}{\\colortbl;\\red128\\green0\\blue0;}"
        "{\\stylesheet{\\s0 Normal;}{\\s104\\f0\\fs44\\b\\qc initials;}{\\s118\\f0\\fs22\\sa200 letter;}}"
        "\\paperw11906\\paperh16837\\margl1701\\margr1701\\margt1021\\margb1021\r\n"
        "\\trowd\\trgaph70\\clcbpat1\\cellx2041\\cellx8505\r\n"
        "\\pard\\plain\\intbl\\s104\\f0\\fs44\\b\\qc BMI\\cell\r\n"
        "\\pard\\plain\\intbl\\f0\\fs40 Bego\\'f1a Mart\\'ednez Ib\\'e1\\'f1ez\\cell\\row\r\n"
        "\\pard\\plain\\f0\\fs8\\sl-120\\slmult0 \\~\\par\r\n"
        "\\pard\\plain\\f0\\fs22 Estimada Sra. Castillo:\\par\r\n"
        "\\pard\\plain\\f0\\fs8\\sl-120\\slmult0 \\~\\par\r\n"
        "\\pard\\plain\\s118\\f0\\fs22\\sa200 Por medio de la presente, presento mi candidatura.\\par\r\n"
        "\\pard\\plain\\s118\\f0\\fs22\\sa200 Entre mis logros:  \\par\r\n"
        "\\pard\\plain\\f0\\fs22\\fi-220\\li220 \\bullet\\tab Abr\\'ed tres mercados.\\par\r\n"
        "\\pard\\plain\\f0\\fs22\\fi-220\\li220 \\bullet\\tab Dirig\\'ed un equipo.\\par}");
    // The cell "BMI" is gone, a spacer or a paragraph's space below has become one blank line, the
    // two blanks after "logros:" are dropped, and the bullets, which have no space below, stand on
    // adjacent lines.
    const QString plainLetter = QStringLiteral(
        "Begoña Martínez Ibáñez\n\nEstimada Sra. Castillo:\n\nPor medio de la presente, presento mi candidatura.\n\n"
        "Entre mis logros:\n\n• Abrí tres mercados.\n• Dirigí un equipo.");
    // Formats 1 to 4 carry the letter in the body; 5 and 6 attach it and send a short covering
    // text, as the table of the first test shows.
    for (const int format : {1, 2, 3, 4}) {
        SCOPED_TRACE(format);
        auto d = newDispatch();
        CNewDispatchData data = Answers::of(QStringLiteral("Acme%1").arg(format));
        // The fixture's cover is replaced before the data is handed over, so the dispatch is made
        // with this letter.
        data.Cover = letter;
        d->onNewDispatchFinished(data);
        ASSERT_TRUE(d->HasValidDispatch());
        answers[QStringLiteral("CEmailType")] = format;
        d->sendByEmail(QStringLiteral("ana@example.com"), QStringLiteral("empresa@example.org"), QStringLiteral("Candidatura"));
        QPointer<CEmailView> view = d->EmailView();
        ASSERT_TRUE(view);
        view->efTo()->setEmail(QStringLiteral("empresa@example.org"));
        const int before = s_server->count();
        view->sendByUser();
        ASSERT_TRUE(waitFor([&] { return view && view->isEnabled() && view->Progress() && view->Progress()->CloseEnabled(); }));
        settle();
        ASSERT_EQ(s_server->count(), before + 1) << view->Progress()->Status().toStdString();
        const QJsonObject got = s_server->described(before + 1);

        QString text = got.value(QStringLiteral("text")).toString();
        // The text may arrive with CRLF line ends. A \r left in place would break the comparison
        // with the expected text and count as a blank at the end of a line.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        EXPECT_TRUE(text.contains(plainLetter)) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("BMI"))) << "the monogram is no text";
        // Two line feeds in a row make one blank line; a third would make a second one.
        EXPECT_FALSE(text.contains(QStringLiteral("\n\n\n"))) << text.toStdString();
        // isSpace() also holds for the no-break space, so what a spacer paragraph leaves in the
        // text is caught here too.
        for (const QString& line : text.split(QLatin1Char('\n')))
            EXPECT_FALSE(!line.isEmpty() && line.back().isSpace()) << "a blank ends \"" << line.toStdString() << "\"";

        // Format 2 has an HTML part as well, but only its plain text is checked here; format 4 has
        // none.
        if (format == 1 || format == 3) {
            const QString html = got.value(QStringLiteral("html")).toString();
            // "qrichtext" and the "-qt-" properties are what Qt's own toHtml() writes, so finding
            // one would mean that the editor's export was sent as it stands.
            for (const char* foreign : {"qrichtext", "-qt-", "<style", "margin-top:94"})
                EXPECT_FALSE(html.contains(QLatin1String(foreign))) << foreign;
            EXPECT_TRUE(html.contains(QStringLiteral("<p style=\"margin:0; white-space:pre-wrap;")));
            // The comma after the name shows that further fonts follow, for a reader who does not
            // have Garamond.
            EXPECT_TRUE(html.contains(QStringLiteral("font-family:'Garamond', "))) << html.toStdString();
            EXPECT_TRUE(html.contains(QStringLiteral(">BMI<"))) << "the monogram is drawn";
        }
        // Ends this format's compose window before the next round opens its own.
        view->Progress()->cmdClose()->click();
        settle(50);
    }
}

// A refused send leaves the log empty. A later send from the same window, with a copy to the
// sender, puts two mails on the server but one entry in the log.
TEST_F(DispatchMail, TheCopyToSelfAndFailuresLeaveTheLogAlone)
{
    answers[QStringLiteral("CEmailType")] = 4;
    // Without an entry the hook would return 0 for this question instead of 6, the value these
    // tests use for a yes.
    answers[QStringLiteral("CEmailView.relay")] = 6;
    auto d = newDispatch();
    d->onNewDispatchFinished(Answers::of(QStringLiteral("Acme")));
    d->sendByEmail(QStringLiteral("ana@example.com"), GString::rcString(7060), QStringLiteral("currículo de Ana Gil"));
    QPointer<CEmailView> view = d->EmailView();
    ASSERT_TRUE(view);
    // Shared by both sends. At the second it may still hold from the first, which is why that wait
    // also asks for the message count.
    const auto done = [&] { return view && view->isEnabled() && view->Progress() && view->Progress()->CloseEnabled(); };

    // Refused: no entry.
    view->efTo()->setEmail(QStringLiteral("refuse@example.org"));
    view->sendByUser();
    ASSERT_TRUE(waitFor(done));
    settle();
    EXPECT_EQ(d->EmailLogs()->Count(), 0);
    EXPECT_TRUE(view->Progress()->Status().startsWith(QStringLiteral("El servidor de correo del destinatario rechazó")));

    // Corrected, with a copy: one entry, for the recipient.
    view->efTo()->setEmail(QStringLiteral("empresa@example.org"));
    view->chkBCC()->setChecked(true);
    // Two mails follow: before + 1 goes to the recipient and before + 2 is the copy.
    const int before = s_server->count();
    view->sendByUser();
    ASSERT_TRUE(waitFor([&] { return done() && s_server->count() == before + 2; }));
    settle();
    EXPECT_EQ(s_server->count(), before + 2);
    ASSERT_EQ(d->EmailLogs()->Count(), 1);
    EXPECT_TRUE(d->EmailLogs()->IsisRepresentation().contains(QStringLiteral("empresa@example.org")));
    // The sender's address must stay out of the log although the copy was delivered like any other
    // mail.
    EXPECT_FALSE(d->EmailLogs()->IsisRepresentation().contains(QStringLiteral("ana@example.com")));
    // The plain-text copy still carries the letter under its header.
    const QJsonObject copy = s_server->described(before + 2);
    EXPECT_TRUE(copy.value(QStringLiteral("text")).toString().contains(QStringLiteral("Dear")));
    EXPECT_TRUE(copy.value(QStringLiteral("text")).toString().contains(QStringLiteral("Esta es una copia")));
}

// Zero is what the faked dialog returns for being closed without a choice; sendByEmail() then
// makes no compose window.
TEST_F(DispatchMail, ClosingTheFormatDialogSendsNothing)
{
    answers[QStringLiteral("CEmailType")] = 0;
    auto d = newDispatch();
    d->onNewDispatchFinished(Answers::of(QStringLiteral("Acme")));
    d->sendByEmail(QStringLiteral("ana@example.com"), GString::rcString(7060), QStringLiteral("x"));
    EXPECT_EQ(d->EmailView(), nullptr);
}

// Starts the mail through CDispatchEmailer, which supplies the subject itself; the other tests
// pass their own to sendByEmail(), some with a small first letter.
TEST_F(DispatchMail, TheSubjectStartsWithACapital)
{
    answers[QStringLiteral("CEmailType")] = 6;
    auto d = newDispatch();
    d->onNewDispatchFinished(Answers::of(QStringLiteral("Acme")));
    // The emailer gets a function that lends it the dispatch; d stays the owner and, being
    // declared earlier, outlives it.
    CDispatchEmailer emailer([&] { return d.get(); });
    emailer.exe();
    ASSERT_TRUE(d->EmailView());
    EXPECT_TRUE(d->EmailView()->txtSubject()->text().startsWith(QStringLiteral("Currículo de")))
        << d->EmailView()->txtSubject()->text().toStdString();
}

// The keyboard goes back to the document the mail was started from: after the mail is
// sent and its window closed, and after "Cancelar" in the choice of how to send.
TEST_F(DispatchMail, TheKeyboardGoesBackToTheDocumentTheMailCameFrom)
{
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* panel = new QLineEdit(&host);  // a stop before the document, where the focus must not land
    auto* document = new QTextEdit(&host);
    layout->addWidget(panel);
    layout->addWidget(document);
    // QApplication::focusWidget() reports the focus of the active window, so the host has to be
    // active before the assertion below can hold.
    FocusWalk::activate(&host);
    document->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), document);
    auto d = newDispatch();
    d->onNewDispatchFinished(Answers::of(QStringLiteral("Acme")));

    answers[QStringLiteral("CEmailType")] = 6;
    d->sendByEmail(QStringLiteral("ana@example.com"), GString::rcString(7060), QStringLiteral("Currículo"));
    QPointer<CEmailView> view = d->EmailView();
    ASSERT_TRUE(view);
    // Makes the compose window the active one, so that the focus has truly left the document
    // before it is expected back.
    QApplication::setActiveWindow(view);
    QApplication::processEvents();
    EXPECT_TRUE(view->isAncestorOf(QApplication::focusWidget()));
    view->efTo()->setEmail(QStringLiteral("empresa@example.org"));
    view->sendByUser();
    ASSERT_TRUE(waitFor([&] { return view && view->isEnabled() && view->Progress() && view->Progress()->CloseEnabled(); }));
    view->Progress()->cmdClose()->click();
    // The window closes and the focus returns while the event loop runs, so both are checked only
    // after it.
    settle(100);
    EXPECT_FALSE(view);
    EXPECT_EQ(QApplication::focusWidget(), document);

    // "Cancelar" in the real choice of how to send.
    panel->setFocus();
    // The detour over the panel makes the document take the focus anew for the second half.
    document->setFocus();
    // Takes out the fixture's answering hook, so that the real CEmailType dialog opens and its own
    // button can be clicked. The base TearDown() installs a recorder again.
    GModalHook::install(nullptr);
    // Arranged before the call that opens the dialog, since the test cannot click while that call
    // waits for the dialog. Dialogs of another type fail the cast and are left alone.
    TestSupport::whenModalShows([](QDialog* dialog) {
        if (auto* sending = qobject_cast<CEmailType*>(dialog))
            sending->cancelButton()->click();
    });
    d->sendByEmail(QStringLiteral("ana@example.com"), GString::rcString(7060), QStringLiteral("Currículo"));
    // No compose window follows, and none is left over from the first half.
    EXPECT_EQ(d->EmailView(), nullptr);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), document);
}
