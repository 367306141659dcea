/*
 * Runs whole print commands against a real dispatch and checks what comes out: the files or jobs,
 * the messages shown, the print date and the state of the main window. The fixture builds one
 * dispatch with a three-page résumé, a one-page cover letter and label sheet 1, and every test
 * starts from it with an empty print date. A print goes either through the dialog, which a handler
 * registered beforehand fills in and accepts, or straight to PrintDispatch with a chosen output.
 * Messages never wait for a person: a hook records each request and returns a preset answer, so
 * the tests can check which questions came, and in what order.
 */
#include "OwnDataFolder.h"
#include "PdfInfo.h"
#include "SmallDisk.h"
#include "TestFiles.h"
#include "TestPrinters.h"
#include "TestSupport.h"
#include "WhenModalShows.h"

#include "core/CDateEx.h"
#include "core/CSet.h"
#include "core/GString.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CDispatchPrinter.h"
#include "dispatch/CNewDispatchData.h"
#include "dispatch/INewDispatchController.h"
#include "model/documents/GDocumentNames.h"
#include "platform/isis/IsisLib.h"
#include "printing/CLabels.h"
#include "printing/CPrintInfo.h"
#include "printing/CPrintOutput.h"
#include "printing/CPrintProgress.h"
#include "printing/CPrinterDevice.h"
#include "printing/EPrintTarget.h"
#include "services/GApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {


// Counts form feeds, which pdftotext writes at the end of each page, so the three-page résumé
// gives 3 and the cover letter 1.
int pageCount(const QString& text) { return int(text.count(QChar(u'\f'))); }

// True when the words are found one after another. Each search starts one character past the start
// of the previous match, so a word that occurs only earlier in the text fails, and the same word
// listed twice needs two occurrences. An empty list gives true.
bool inOrder(const QString& text, const QStringList& words)
{
    // Starting at -1 makes the first search begin at index 0, so a word at the very start of the
    // text is found.
    qsizetype at = -1;
    for (const QString& w : words) {
        const qsizetype next = text.indexOf(w, at + 1);
        if (next < 0)
            return false;
        at = next;
    }
    return true;
}

// A printer for the tests: each job it is sent becomes a PDF file in the folder,
// and its name is kept, so what a printer gets can be counted and read.
class PrinterStandIn : public CPrintOutput {
public:
    explicit PrinterStandIn(QString folder) : m_folder(std::move(folder)) {}
    bool isValid() const override { return true; }
    // Answers false although the jobs end up as PDF files: the run must take this output for a
    // printer, and the cases that use it expect the printer's label questions (8718 and 8719)
    // instead of the one for files (48201).
    bool isPdf() const override { return false; }
    std::unique_ptr<CPrinterDevice> startJob(const QString& documentName, const QSizeF&, const QString&) override
    {
        // The name is added before the file name is built, so jobs.size() already counts this job:
        // the first one goes to "job 1.pdf", the second to "job 2.pdf". The number keeps two jobs
        // of the same name from sharing a file.
        jobs << documentName;
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        const QString file = QDir(m_folder).filePath(QStringLiteral("job %1.pdf").arg(jobs.size()));
        printer->setOutputFileName(file);
        return std::make_unique<CPrinterDevice>(std::move(printer), file);
    }
    // Document names in the order the jobs were started. A job counts from its start, whether or
    // not it is later finished.
    QStringList jobs;

private:
    QString m_folder;
};

// The kinds a modal request carries, compared with the recorded requests to tell the question
// about label sheets from the closing list of written files.
const QString kLabelQuestion = QStringLiteral("CDispatch.printMailingLablesHelper");
const QString kFilesWritten = QStringLiteral("CDispatchPrinter.FilesWritten");

// A dispatch answering a job offer, with a three-page résumé and a one-page
// cover letter, and a main window the print windows belong to.
class DispatchPrinting : public ::testing::Test {
protected:
    // The order matters: the folders are emptied and made first, the labels are created with the
    // application handle, and the dispatch is created with both. Only then can
    // onNewDispatchFinished fill it with data.
    void SetUp() override
    {
        // Dispatches left by an earlier run that never reached TearDown would otherwise be found
        // beside the new one.
        QDir(GApp::DispatchPath()).removeRecursively();
        QDir().mkpath(GApp::DispatchPath());
        TestSupport::modalRequests().clear();
        main.show();
        QWidget* window = &main;
        // The lambda holds a plain pointer to the fixture's window, so TearDown has to take it
        // back before the fixture is destroyed.
        GNewDispatchWizard::setMainWindow([window] { return window; }, [](qint32) {});
        QDir().mkpath(GApp::DataFolder());
        app = IsisAppNew();
        labels->Create(app, GApp::LabelsPath());
        dispatch.Create(app, nullptr, nullptr, labels);
        CNewDispatchData d;
        d.Name = QStringLiteral("Ventas");
        d.DispatchType = dtAnswerToPost;
        d.LabelId = 1;
        d.Resume = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 "
                                  "Primera hoja del curr\\u237?culo de Ana\\par\\page "
                                  "Segunda hoja: experiencia en an\\u225?lisis\\par\\page "
                                  "Tercera hoja: idiomas y referencias\\par}");
        // The letter holds a merge field right after "Estimada", which is why the tests look for
        // the words on either side of it and not for the whole greeting.
        d.Cover = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 "
                                 "Estimada [@contact_name]:\\par Les escribe Ana por la oferta de Analista.\\par}");
        d.CompanyName = QStringLiteral("Acme");
        d.ContactName = QStringLiteral("Laura");
        d.Address = QStringLiteral("Calle Mayor 1\\par 28013 Madrid");
        dispatch.onNewDispatchFinished(d);
        ASSERT_EQ(dispatch.Name(), QStringLiteral("Ventas"));
        // Starting without a date lets a test read an empty PrintDate as "nothing was printed" and
        // a filled one as the work of its own run.
        dispatch.setPrintDate(QString());
    }
    // Undoes SetUp from the outside in: the window callbacks go first, then the dispatch is
    // closed, then the labels are released, and the application handle both were created with is
    // deleted last. The modal answer returns to 0 so that a test's choice does not carry over to
    // the next one.
    void TearDown() override
    {
        GNewDispatchWizard::setMainWindow({}, {});
        TestSupport::setModalAnswer(0);
        QDir(GApp::DispatchPath()).removeRecursively();
        dispatch.CloseDispatch();
        labels.reset();
        IsisAppDelete(app);
    }

    // The print command run with the dialog answered: copies, and a PDF file in the folder.
    void printThroughTheDialog(const QString& copies, const std::function<void(CPrintInfo&)>& more = {})
    {
        CDispatchPrinter command([this] { return &dispatch; });
        command.Create(QVariant());
        // The handler has to be registered before exe(), because the command shows the dialog
        // modally and does not return until it is closed.
        TestSupport::whenModalShows([&](QDialog* shown) {
            auto* dialog = qobject_cast<CPrintInfo*>(shown);
            ASSERT_TRUE(dialog);
            dialog->copiesBox()->setText(copies);
            // The last entry of the printer list is the one that writes PDF files, whatever
            // printers come before it.
            dialog->printerBox()->setCurrentIndex(dialog->printerBox()->count() - 1);
            dialog->pdfPathBox()->setText(dir.filePath(QStringLiteral("Ventas.pdf")));
            // Runs after the defaults are set and before the button is pressed, so a test can
            // untick boxes or replace the path given above.
            if (more)
                more(*dialog);
            dialog->printButton()->click();
        });
        command.exe();
    }

    // The command's copies run by hand, for outputs the dialog does not offer.
    void printCopies(const std::shared_ptr<CPrintOutput>& output, int copies, bool documents)
    {
        for (int copy = 1; copy <= copies; ++copy) {
            // The set is built anew for each copy and includes the labels each time, as the
            // documents do. Asking for the sheets only once is therefore left to the dispatch,
            // which is what the tests check.
            CSet targets;
            if (documents) {
                targets.Add(int(ptResumes));
                targets.Add(int(ptCoverLetters));
            }
            targets.Add(int(ptMailingLabels));
            // Must come before PrintDispatch: it tells the output which copy this is and how many
            // there will be, for example 2 of 3.
            output->setCopy(copy, copies);
            dispatch.PrintDispatch(targets, output);
            // Without this stop, a copy that failed or was cancelled would be followed by the next
            // one, and the same error would be told again.
            if (dispatch.PrintingCancelled())
                break;
        }
    }

    // Names of the PDF files in the folder, or in the fixture's own folder when none is given. A
    // folder that does not exist gives an empty list, which the test of the missing folder relies
    // on.
    QStringList pdfFiles(const QString& folder = {}) const
    {
        return QDir(folder.isEmpty() ? dir.path() : folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }

    // Three copies of the documents (or the labels alone) to PDF files in a folder
    // that takes no file: one message naming the file, the folder and the reason,
    // and nothing asked, printed or left behind after it.
    void expectToldOnce(const QString& folder, int reason, const std::function<void(bool documents)>& print)
    {
        for (const bool documents : {true, false}) {
            SCOPED_TRACE(documents ? "documents and labels" : "labels alone");
            TestSupport::modalRequests().clear();
            // Answer 1 agrees to the label sheets. Otherwise the run with labels alone would end
            // at the question and never reach the file that cannot be written.
            TestSupport::setModalAnswer(1);
            print(documents);
            const auto& requests = TestSupport::modalRequests();
            // Labels alone are asked for before their file is begun; nothing after.
            ASSERT_EQ(requests.size(), documents ? 1u : 2u);
            // With labels alone the two requests are the question and then the error. With
            // documents the résumé fails first, so the question is never reached and the error is
            // the only request.
            if (!documents)
                EXPECT_EQ(requests.front().kind, kLabelQuestion);
            const GModalHook::Request& told = requests.back();
            EXPECT_EQ(told.kind, QStringLiteral("GPrinter.reportFileError"));
            EXPECT_EQ(told.caption, GString::rcString(48202));
            // The file named is the first one the run tries to write: the résumé when documents
            // are ticked, the labels otherwise. None has a copy number, although three copies are
            // asked for.
            const QString file = documents ? QStringLiteral("«Ventas - Currículo.pdf»") : QStringLiteral("«Ventas - Etiquetas.pdf»");
            for (const QString& part : {file, QDir::toNativeSeparators(folder), GString::rcString(reason)})
                EXPECT_TRUE(told.text.contains(part)) << part.toStdString() << " in " << told.text.toStdString();
            EXPECT_FALSE(told.text.contains(GString::rcString(7002)));
            EXPECT_TRUE(pdfFiles(folder).isEmpty());
            // A write failure ends the run the way a cancel does, and this flag is what stops the
            // loop over the copies.
            EXPECT_TRUE(dispatch.PrintingCancelled());
            EXPECT_TRUE(main.isEnabled());
            EXPECT_EQ(dispatch.PrintProgress(), nullptr);
        }
        TestSupport::setModalAnswer(0);
    }

    // Declared first so that it is built before the other members and destroyed after them: the
    // dispatch and the labels work with files in the data folder.
    OwnDataFolder folder;
    int app = 0;
    std::shared_ptr<CLabels> labels = std::make_shared<CLabels>();
    QWidget main;
    CDispatch dispatch;
    // Receives the PDF files. It is new for each test, so a file found in it was written by that
    // test.
    QTemporaryDir dir;
};

} // namespace

// Prints two copies and follows them from the signal to the text on the page: four files, the list
// of them in the closing message, and the right pages in each.
TEST_F(DispatchPrinting, EachCopyPrintsTheResumeThenTheCoverLetterAsJobsOfTheirOwn)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    int finished = 0;
    QObject::connect(&dispatch, &CDispatch::FinishedPrinting, [&] { ++finished; });
    printThroughTheDialog(QStringLiteral("2"));

    // The signal comes once for each copy, not once for each document or command.
    EXPECT_EQ(finished, 2);
    EXPECT_TRUE(main.isEnabled());
    EXPECT_EQ(dispatch.PrintDate(), CDateEx().ISODateFormat());
    EXPECT_TRUE(dispatch.IsDirty());
    // In printing order, résumé before letter within each copy. The loop below depends on it: copy
    // index 0 reads entries 0 and 1, copy index 1 reads entries 2 and 3.
    const QStringList jobs = {QStringLiteral("Ventas - Currículo.pdf"),
                              QStringLiteral("Ventas - Carta de presentación.pdf"),
                              QStringLiteral("Ventas - Currículo (copia 2).pdf"),
                              QStringLiteral("Ventas - Carta de presentación (copia 2).pdf")};
    // The person is told where each file went, never the name chosen in the dialog alone.
    ASSERT_FALSE(TestSupport::modalRequests().empty());
    const GModalHook::Request& told = TestSupport::modalRequests().back();
    EXPECT_EQ(told.kind, kFilesWritten);
    EXPECT_TRUE(told.text.contains(QStringLiteral("«") + QDir::toNativeSeparators(dir.path()) + QStringLiteral("»")))
        << told.text.toStdString();
    for (const QString& job : jobs)
        EXPECT_TRUE(told.text.contains(QStringLiteral("• ") + job)) << job.toStdString();
    // The path typed in the dialog only supplies the folder. Each file is named after the dispatch
    // and the document, so a bare "Ventas.pdf" must not be listed.
    EXPECT_FALSE(told.text.contains(QStringLiteral("• Ventas.pdf")));
    // A sorted copy is compared with the folder, because jobs itself has to keep the printing
    // order for the loop.
    QStringList sorted = jobs;
    sorted.sort();
    QStringList written = pdfFiles();
    written.sort();
    ASSERT_EQ(written, sorted);
    for (int copy = 0; copy < 2; ++copy) {
        SCOPED_TRACE(copy + 1);
        const QString resume = TestSupport::pdfText(dir.filePath(jobs[copy * 2]));
        EXPECT_EQ(pageCount(resume), 3) << resume.toStdString();
        EXPECT_TRUE(inOrder(resume, {QStringLiteral("Primera hoja del currículo de Ana"),
                                     QStringLiteral("Segunda hoja: experiencia en análisis"),
                                     QStringLiteral("Tercera hoja: idiomas y referencias")}))
            << resume.toStdString();
        const QString cover = TestSupport::pdfText(dir.filePath(jobs[copy * 2 + 1]));
        EXPECT_EQ(pageCount(cover), 1) << cover.toStdString();
        EXPECT_TRUE(inOrder(cover, {QStringLiteral("Estimada"), QStringLiteral("Les escribe Ana por la oferta")}))
            << cover.toStdString();
    }
}

// Three commands write to the same folder. The first takes the plain names, the second asks for
// two copies and must move on to (copia 2) and (copia 3), and the third prints only the labels: 2
// + 4 + 1 = 7 files.
TEST_F(DispatchPrinting, TwoPrintsAndALabelsPrintLeaveEveryFileNamedByWhatItHolds)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "pdfinfo is not installed";
    // A file that cannot be opened gives empty bytes, so the checks for emptiness below also catch
    // a file that was never written.
    const auto bytes = [&](const QString& name) {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const auto documentsOnly = [](CPrintInfo& dialog) { dialog.labelBox()->setChecked(false); };
    printThroughTheDialog(QStringLiteral("1"), documentsOnly);
    // Kept before the second command runs, to prove at the end that it left the files of the first
    // untouched. The list of names alone would not show a replacement.
    const QByteArray firstResume = bytes(QStringLiteral("Ventas - Currículo.pdf"));
    const QByteArray firstCover = bytes(QStringLiteral("Ventas - Carta de presentación.pdf"));
    ASSERT_FALSE(firstResume.isEmpty());
    ASSERT_FALSE(firstCover.isEmpty());
    printThroughTheDialog(QStringLiteral("2"), documentsOnly);
    TestSupport::setModalAnswer(1); // the label sheets are in the printer
    printThroughTheDialog(QStringLiteral("1"), [](CPrintInfo& dialog) {
        dialog.resumeBox()->setChecked(false);
        dialog.coverBox()->setChecked(false);
    });

    struct Written {
        const char* file;
        const char* title; // what the file holds (the person's name follows when the log has one)
    };
    // The copy number belongs to the file name only: the title inside the PDF is the same for each
    // copy of a document.
    const Written written[] = {
        {"Ventas - Currículo.pdf", "Currículo"},
        {"Ventas - Carta de presentación.pdf", "Carta de presentación"},
        {"Ventas - Currículo (copia 2).pdf", "Currículo"},
        {"Ventas - Carta de presentación (copia 2).pdf", "Carta de presentación"},
        {"Ventas - Currículo (copia 3).pdf", "Currículo"},
        {"Ventas - Carta de presentación (copia 3).pdf", "Carta de presentación"},
        {"Ventas - Etiquetas.pdf", "Ventas - Etiquetas"},
    };
    QStringList expected;
    for (const Written& w : written) {
        expected << QString::fromUtf8(w.file);
        EXPECT_EQ(PdfInfo::field(dir.filePath(QString::fromUtf8(w.file)), QStringLiteral("Title")),
                  QString::fromUtf8(w.title))
            << w.file;
    }
    expected.sort();
    QStringList files = pdfFiles();
    files.sort();
    EXPECT_EQ(files, expected);
    EXPECT_EQ(bytes(QStringLiteral("Ventas - Currículo.pdf")), firstResume) << "the first résumé was replaced";
    EXPECT_EQ(bytes(QStringLiteral("Ventas - Carta de presentación.pdf")), firstCover);
}

TEST_F(DispatchPrinting, TheProgressWindowShowsEachDocumentAndCloses)
{
    // Collects the message only when it differs from the last one, so a text read several times in
    // a row is listed once. Empty texts are skipped.
    QStringList seen;
    // Read the window's message after each page, while the run lets events through.
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        // The progress window exists only during a run, so the pointer has to be checked at every
        // tick.
        if (CPrintProgress* p = dispatch.PrintProgress()) {
            const QString text = p->findChild<QLabel*>(QStringLiteral("lblMessage"))->text();
            if (!text.isEmpty() && (seen.isEmpty() || seen.last() != text))
                seen << text;
        }
    });
    // With interval 0 the timer fires each time events are processed. PrintDispatch blocks the
    // test, so the ticks come from inside the run.
    watcher.start(0);
    CSet targets;
    targets.Add(2);
    targets.Add(1);
    dispatch.PrintDispatch(targets, CPrintOutput::pdfFile(dir.filePath(QStringLiteral("uno.pdf"))));
    watcher.stop();
    // Targets in ascending order whatever the order they were added in, each with its documents.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Currículos"), QStringLiteral("Currículo 1 de 1"),
                                 QStringLiteral("Cartas de Presentación"), QStringLiteral("Carta 1 de 1")}));
    EXPECT_EQ(dispatch.PrintProgress(), nullptr);
    EXPECT_TRUE(main.isEnabled());
}

TEST_F(DispatchPrinting, CancelDuringTheFirstCopyStopsTheRestAndFreesTheMainWindow)
{
    // The user presses Cancel once the first résumé has begun: the run lets
    // events through after each page.
    int pagesSeen = 0;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        CPrintProgress* p = dispatch.PrintProgress();
        // Ticks before the first résumé message are ignored, so that Cancel is pressed in the
        // middle of a job and not while the run is still preparing.
        if (!p || !p->message()->text().startsWith(GString::rcString(8727)))
            return;
        // The button is clicked on the first matching tick only. Later ticks still count, as the
        // window may stay for a moment after the click.
        if (++pagesSeen == 1)
            p->cancelButton()->click();
    });
    watcher.start(0);
    printThroughTheDialog(QStringLiteral("3"));
    watcher.stop();
    // Proves that the click took place. Without it, an empty folder could also mean that printing
    // never started.
    EXPECT_GE(pagesSeen, 1);
    EXPECT_TRUE(dispatch.PrintingCancelled());
    // The job under way is dropped and nothing comes after it.
    EXPECT_TRUE(pdfFiles().isEmpty()) << pdfFiles().join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(main.isEnabled());
    EXPECT_EQ(dispatch.PrintProgress(), nullptr);
}

TEST_F(DispatchPrinting, NoTargetTickedPrintsNothingAndWritesNoPrintDate)
{
    // Both document boxes are unticked, while the label box stays as the dialog sets it.
    printThroughTheDialog(QStringLiteral("1"), [](CPrintInfo& dialog) {
        dialog.resumeBox()->setChecked(false);
        dialog.coverBox()->setChecked(false);
    });
    EXPECT_TRUE(dispatch.PrintDate().isEmpty());
    EXPECT_TRUE(pdfFiles().isEmpty());
    EXPECT_TRUE(main.isEnabled());
    EXPECT_EQ(dispatch.PrintProgress(), nullptr);
}

// PrintDispatch is called here without an output, so it has to look for a printer by itself. It
// must end with one message and leave the print date empty.
TEST_F(DispatchPrinting, WithoutAPrinterTheErrorIsShownAndNothingChanges)
{
    // The tests' own print system, whatever the machine has: no printer at all.
    ASSERT_TRUE(GPrintSystem::current().printerNames().isEmpty());
    CSet targets;
    targets.Add(1);
    dispatch.PrintDispatch(targets);
    ASSERT_EQ(TestSupport::modalRequests().size(), 1u);
    EXPECT_EQ(TestSupport::modalRequests()[0].caption, GString::rcString(7003));
    EXPECT_TRUE(dispatch.PrintDate().isEmpty());
    EXPECT_TRUE(main.isEnabled());
}

// The copies are of the documents: whatever their number, a command asks for the
// label sheets once, after its last document, in the words of where the labels
// go, and prints one set of labels (or none on "Cancelar").
TEST_F(DispatchPrinting, ACommandAsksForTheLabelSheetsOnceInTheWordsOfItsOutput)
{
    // The answer is what the question gets back: 1 prints the labels, 2 cancels them. The question
    // is the number of the text expected, which depends on the output and, for a printer, on
    // whether documents came before.
    struct Case {
        const char* what;
        bool files;
        bool documents;
        int answer;
        int question;
    };
    const Case cases[] = {
        {"files: documents and labels", true, true, 1, 48201},
        {"files: labels alone", true, false, 1, 48201},
        {"files: cancel", true, true, 2, 48201},
        {"printer: documents and labels", false, true, 1, 8719},
        {"printer: labels alone", false, false, 1, 8718},
        {"printer: cancel", false, false, 2, 8718},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir out;
        const auto printer = std::make_shared<PrinterStandIn>(out.path());
        // What had gone out when each question came.
        std::vector<std::pair<GModalHook::Request, qsizetype>> asked;
        // Replaces the usual recorder, so for this case the requests land in asked and not in
        // modalRequests. The same answer goes to every request, including the closing message
        // about the files.
        GModalHook::install([&](const GModalHook::Request& r) {
            asked.emplace_back(r, c.files ? pdfFiles(out.path()).size() : printer->jobs.size());
            return c.answer;
        });
        if (c.files) {
            CDispatchPrinter command([this] { return &dispatch; });
            TestSupport::whenModalShows([&](QDialog* shown) {
                auto* dialog = qobject_cast<CPrintInfo*>(shown);
                ASSERT_TRUE(dialog);
                dialog->copiesBox()->setText(QStringLiteral("3"));
                dialog->printerBox()->setCurrentIndex(dialog->printerBox()->count() - 1);
                dialog->pdfPathBox()->setText(QDir(out.path()).filePath(QStringLiteral("Ventas.pdf")));
                dialog->resumeBox()->setChecked(c.documents);
                dialog->coverBox()->setChecked(c.documents);
                dialog->labelBox()->setChecked(true);
                dialog->printButton()->click();
            });
            command.exe();
        } else {
            printCopies(printer, 3, c.documents);
        }
        // Put back before the assertions, because a failed ASSERT leaves the test at once and the
        // hook refers to variables of this loop.
        TestSupport::installModalRecorder();

        // Files end with where they were written.
        if (c.files) {
            ASSERT_FALSE(asked.empty());
            EXPECT_EQ(asked.back().first.kind, kFilesWritten);
            // The closing message is taken off so that files and printer share the checks below.
            // It comes after a cancelled label question too, since the documents had already been
            // written.
            asked.pop_back();
        }
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].first.kind, kLabelQuestion);
        EXPECT_EQ(asked[0].first.text, GString::rcString(c.question));
        // Three copies of two documents make 6 jobs. The question must find all 6 already out, and
        // with labels alone it must find none.
        const qsizetype documentJobs = c.documents ? 6 : 0;
        EXPECT_EQ(asked[0].second, documentJobs) << "asked after the last copy's documents";
        const bool labels = c.answer == 1;
        if (c.files) {
            const QStringList files = pdfFiles(out.path());
            // With documents and labels this is 6 + 1 = 7 files, with labels alone 1, and on
            // cancel the 6 documents stay.
            EXPECT_EQ(files.size(), documentJobs + (labels ? 1 : 0)) << files.join(QLatin1Char(',')).toStdString();
            EXPECT_EQ(files.contains(QStringLiteral("Ventas - Etiquetas.pdf")), labels);
            EXPECT_EQ(files.filter(QStringLiteral("Etiquetas")).size(), labels ? 1 : 0);
        } else {
            // An ASSERT, because jobs.last() below needs a list that is not empty.
            ASSERT_EQ(printer->jobs.size(), documentJobs + (labels ? 1 : 0));
            if (labels)
                EXPECT_EQ(printer->jobs.last(), QStringLiteral("Ventas - Etiquetas"));
            EXPECT_EQ(printer->jobs.filter(QStringLiteral("Etiquetas")).size(), labels ? 1 : 0);
        }
        EXPECT_TRUE(main.isEnabled());
    }
}

TEST_F(DispatchPrinting, AReadOnlyFolderIsToldOnceAndNothingComesAfter)
{
    SmallDisk disk(dir.filePath(QStringLiteral("solo lectura")));
    // Mounting needs rights that not every machine gives, so the test is skipped there instead of
    // failing.
    if (!disk.mounted() || !disk.makeReadOnly())
        GTEST_SKIP() << "no right to mount a read-only folder here";
    // Three copies are asked for, so an error told for each copy would show up as extra requests.
    expectToldOnce(disk.folder(), 48401, [&](bool documents) {
        printThroughTheDialog(QStringLiteral("3"), [&](CPrintInfo& dialog) {
            dialog.pdfPathBox()->setText(QDir(disk.folder()).filePath(QStringLiteral("Ventas.pdf")));
            dialog.resumeBox()->setChecked(documents);
            dialog.coverBox()->setChecked(documents);
            dialog.labelBox()->setChecked(true);
        });
    });
}

TEST_F(DispatchPrinting, AFolderThatIsGoneIsToldOnceAndNothingComesAfter)
{
    // The folder is never created, which gives the same state as one deleted after it was chosen.
    const QString gone = dir.filePath(QStringLiteral("borrada"));
    expectToldOnce(gone, 48403, [&](bool documents) {
        // The output is made anew for each call, so the run with documents leaves nothing in it
        // that could affect the run with labels alone.
        printCopies(CPrintOutput::pdfFile(QDir(gone).filePath(QStringLiteral("Ventas.pdf"))), 3, documents);
    });
}

// Every message and what comes next follow the state the print service gives
// each job: a job taken (printing, printed, or waiting its turn) goes on to the
// next document and the label sheets and is a print; a job refused, held,
// waiting on a stopped printer, cancelled or aborted is told (the printer, its
// state, its reason in Spanish and the service's own words on a technical
// line), nothing more is asked or sent, and the dispatch's files are untouched.
TEST_F(DispatchPrinting, EachJobIsToldByTheStateThePrintServiceGivesIt)
{
    using PrintQueues::JobState;
    // One row describes the queue as the print service reports it and what must follow from it. A
    // caption other than 0 means that the job did not count as a print.
    struct Case {
        const char* what;
        TestPrintSystem::Queue queue;
        int copies;
        bool documents;
        QStringList sent;    // the jobs the printer got, by their document names
        int caption;         // the box told (0: only the label question)
        QStringList told;    // what its text says
    };
    // Titles with an empty person's name: false gives the résumé, true the cover letter. They are
    // compared with the Title field inside the PDF of each job.
    const QString resume = GDocumentNames::title(false, QString());
    const QString cover = GDocumentNames::title(true, QString());
    const QString labels = QStringLiteral("Ventas - Etiquetas");
    const QString office = QStringLiteral("Oficina");
    const QString notResume = QStringLiteral("No se ha impreso el currículo");
    const QString because = notResume + QStringLiteral(" porque ");
    // Filling the placeholder with nothing leaves the lead-in of the technical line, to which the
    // cases add the service's own words.
    const QString technical = GString::rcString(48235).arg(QString());
    const QString paused = QStringLiteral("paused");
    const QString noToner = QStringLiteral("sin tóner");
    // Only the first three rows go through all the jobs. In the other rows sent ends at the first
    // job, which is listed even when the service refused it, and the row with three copies still
    // sends just one résumé.
    const Case cases[] = {
        {"printed", {office}, 1, true, {resume, cover, labels}, 0, {}},
        {"printing", {office, true, JobState::Processing}, 1, true, {resume, cover, labels}, 0, {}},
        {"waiting its turn", {office, true, JobState::Pending}, 1, true, {resume, cover, labels}, 0, {}},
        {"stopped printer",
         {office, true, JobState::Pending, true, QStringLiteral("Paused"), {paused}},
         1, true, {resume}, 48246,
         {notResume + QStringLiteral(": la impresora «Oficina» está detenida"), GString::rcString(48272),
          technical + QStringLiteral("printer-state=stopped | printer-state-reasons=paused")}},
        {"stopped printer, the person's reason",
         {office, true, JobState::Pending, true, noToner, {paused, QStringLiteral("toner-empty-error")}},
         1, true, {resume}, 48246,
         {GString::rcString(48275), QStringLiteral("«sin tóner»"), QStringLiteral("printer-state-message=\"sin tóner\"")}},
        {"held", {office, true, JobState::Held}, 1, true, {resume}, 48247,
         {notResume + QStringLiteral(": el sistema de impresión retiene el trabajo en la cola de la impresora «Oficina»"),
          QStringLiteral("job-state=held")}},
        {"aborted", {office, true, JobState::Aborted}, 1, true, {resume}, 48220,
         {because + GString::rcString(48244).arg(office), QStringLiteral("job-state=aborted")}},
        {"cancelled", {office, true, JobState::Cancelled}, 1, true, {resume}, 48220,
         {because + GString::rcString(48245).arg(office)}},
        {"refused, closed by the service",
         {office, false, JobState::Unknown, false, QStringLiteral("Rejecting Jobs")}, 1, true, {resume}, 48220,
         {because + GString::rcString(48230).arg(office),
          technical + QStringLiteral("Destination \"Oficina\" is not accepting jobs.")}},
        {"refused, closed with a reason",
         {office, false, JobState::Unknown, false, QStringLiteral("cola cerrada")}, 3, true, {resume}, 48220,
         {notResume + QStringLiteral(" (copia 1) porque "), GString::rcString(48238).arg(QStringLiteral("«cola cerrada»"))}},
        {"refused labels", {office, false}, 1, false, {labels}, 48220,
         {QStringLiteral("No se han impreso las etiquetas porque ")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir out;
        UsePrinters printers(
            std::make_shared<TestPrintSystem>(out.path(), QList<TestPrintSystem::Queue>{c.queue}, office));
        // The rows share one dispatch, so the date written by a successful row has to be cleared
        // before the next one checks for an empty date.
        dispatch.setPrintDate(QString());
        // Taken after the date is cleared and before the command runs, so any difference found
        // later comes from the print itself.
        const QMap<QString, QByteArray> before = TestFiles::under(GApp::DispatchPath());
        TestSupport::modalRequests().clear();
        TestSupport::setModalAnswer(1); // the label sheets are in the printer
        CDispatchPrinter command([this] { return &dispatch; });
        TestSupport::whenModalShows([&](QDialog* shown) {
            auto* dialog = qobject_cast<CPrintInfo*>(shown);
            ASSERT_TRUE(dialog);
            // The printer is the one the dialog proposes.
            EXPECT_EQ(dialog->printerBox()->currentText(), office);
            dialog->copiesBox()->setText(QString::number(c.copies));
            dialog->resumeBox()->setChecked(c.documents);
            dialog->coverBox()->setChecked(c.documents);
            dialog->labelBox()->setChecked(true);
            dialog->printButton()->click();
        });
        command.exe();
        TestSupport::setModalAnswer(0);

        // The titles are read from the files the jobs left, so this checks what each job holds as
        // well as how many there were and their order.
        QStringList titles;
        for (const QString& job : printers->jobs)
            titles << PdfInfo::field(job, QStringLiteral("Title"));
        EXPECT_EQ(titles, c.sent);
        const auto& told = TestSupport::modalRequests();
        if (!c.caption) {
            // Only the label question, after the documents; the print has its date.
            ASSERT_EQ(told.size(), 1u);
            EXPECT_EQ(told[0].kind, kLabelQuestion);
            EXPECT_FALSE(dispatch.PrintingCancelled());
            EXPECT_EQ(dispatch.PrintDate(), CDateEx().ISODateFormat());
        } else {
            // One box, and nothing asked after it: not even the label sheets.
            ASSERT_EQ(told.size(), c.documents ? 1u : 2u);
            const GModalHook::Request& last = told.back();
            EXPECT_EQ(last.kind, QStringLiteral("GPrinter.reportJobNotPrinted"));
            EXPECT_EQ(last.caption, GString::rcString(c.caption));
            // Each part is looked for separately, so the row fixes the wording that matters
            // without fixing the layout of the whole message.
            for (const QString& part : c.told)
                EXPECT_TRUE(last.text.contains(part)) << part.toStdString() << "\nin\n" << last.text.toStdString();
            EXPECT_TRUE(dispatch.PrintingCancelled());
            // Not a print: no date, and the dispatch's files as they were.
            EXPECT_TRUE(dispatch.PrintDate().isEmpty());
            EXPECT_EQ(TestFiles::under(GApp::DispatchPath()), before);
        }
        EXPECT_TRUE(main.isEnabled());
        EXPECT_EQ(dispatch.PrintProgress(), nullptr);
    }
}
