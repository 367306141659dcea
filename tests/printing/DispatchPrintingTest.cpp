#include "OwnDataFolder.h"
#include "PdfInfo.h"
#include "TestSupport.h"
#include "WhenModalShows.h"

#include "core/CDateEx.h"
#include "core/CSet.h"
#include "core/GString.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CDispatchPrinter.h"
#include "dispatch/CNewDispatchData.h"
#include "dispatch/INewDispatchController.h"
#include "platform/isis/IsisLib.h"
#include "printing/CLabels.h"
#include "printing/CPrintInfo.h"
#include "printing/CPrintOutput.h"
#include "printing/CPrintProgress.h"
#include "services/GApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {


int pageCount(const QString& text) { return int(text.count(QChar(u'\f'))); }

bool inOrder(const QString& text, const QStringList& words)
{
    qsizetype at = -1;
    for (const QString& w : words) {
        const qsizetype next = text.indexOf(w, at + 1);
        if (next < 0)
            return false;
        at = next;
    }
    return true;
}

// A dispatch answering a job offer, with a three-page résumé and a one-page
// cover letter, and a main window the print windows belong to.
class DispatchPrinting : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(GApp::DispatchPath()).removeRecursively();
        QDir().mkpath(GApp::DispatchPath());
        TestSupport::modalRequests().clear();
        main.show();
        QWidget* window = &main;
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
        d.Cover = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 "
                                 "Estimada [@contact_name]:\\par Les escribe Ana por la oferta de Analista.\\par}");
        d.CompanyName = QStringLiteral("Acme");
        d.ContactName = QStringLiteral("Laura");
        d.Address = QStringLiteral("Calle Mayor 1\\par 28013 Madrid");
        dispatch.onNewDispatchFinished(d);
        ASSERT_EQ(dispatch.Name(), QStringLiteral("Ventas"));
        dispatch.setPrintDate(QString());
    }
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
        TestSupport::whenModalShows([&](QDialog* shown) {
            auto* dialog = qobject_cast<CPrintInfo*>(shown);
            ASSERT_TRUE(dialog);
            dialog->copiesBox()->setText(copies);
            dialog->printerBox()->setCurrentIndex(dialog->printerBox()->count() - 1);
            dialog->pdfPathBox()->setText(dir.filePath(QStringLiteral("Ventas.pdf")));
            if (more)
                more(*dialog);
            dialog->printButton()->click();
        });
        command.exe();
    }

    QStringList pdfFiles() const
    {
        return QDir(dir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }

    OwnDataFolder folder;
    int app = 0;
    std::shared_ptr<CLabels> labels = std::make_shared<CLabels>();
    QWidget main;
    CDispatch dispatch;
    QTemporaryDir dir;
};

} // namespace

TEST_F(DispatchPrinting, EachCopyPrintsTheResumeThenTheCoverLetterAsJobsOfTheirOwn)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    int finished = 0;
    QObject::connect(&dispatch, &CDispatch::FinishedPrinting, [&] { ++finished; });
    printThroughTheDialog(QStringLiteral("2"));

    EXPECT_EQ(finished, 2);
    EXPECT_TRUE(main.isEnabled());
    EXPECT_EQ(dispatch.PrintDate(), CDateEx().ISODateFormat());
    EXPECT_TRUE(dispatch.IsDirty());
    const QStringList jobs = {QStringLiteral("Ventas - Currículo.pdf"),
                              QStringLiteral("Ventas - Carta de presentación.pdf"),
                              QStringLiteral("Ventas - Currículo (copia 2).pdf"),
                              QStringLiteral("Ventas - Carta de presentación (copia 2).pdf")};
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

TEST_F(DispatchPrinting, TwoPrintsAndALabelsPrintLeaveEveryFileNamedByWhatItHolds)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "pdfinfo is not installed";
    const auto bytes = [&](const QString& name) {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const auto documentsOnly = [](CPrintInfo& dialog) { dialog.labelBox()->setChecked(false); };
    printThroughTheDialog(QStringLiteral("1"), documentsOnly);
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
        const char* title; // the print job's name: the copies are numbered
    };
    const Written written[] = {
        {"Ventas - Currículo.pdf", "Ventas - Currículo 1 de 1"},
        {"Ventas - Carta de presentación.pdf", "Ventas - Carta 1 de 1"},
        {"Ventas - Currículo (copia 2).pdf", "Ventas - Currículo 1 de 2"},
        {"Ventas - Carta de presentación (copia 2).pdf", "Ventas - Carta 1 de 2"},
        {"Ventas - Currículo (copia 3).pdf", "Ventas - Currículo 2 de 2"},
        {"Ventas - Carta de presentación (copia 3).pdf", "Ventas - Carta 2 de 2"},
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
    QStringList seen;
    // Read the window's message after each page, while the run lets events through.
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (CPrintProgress* p = dispatch.PrintProgress()) {
            const QString text = p->findChild<QLabel*>(QStringLiteral("lblMessage"))->text();
            if (!text.isEmpty() && (seen.isEmpty() || seen.last() != text))
                seen << text;
        }
    });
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
        if (!p || !p->message()->text().startsWith(GString::rcString(8727)))
            return;
        if (++pagesSeen == 1)
            p->cancelButton()->click();
    });
    watcher.start(0);
    printThroughTheDialog(QStringLiteral("3"));
    watcher.stop();
    EXPECT_GE(pagesSeen, 1);
    EXPECT_TRUE(dispatch.PrintingCancelled());
    // The job under way is dropped and nothing comes after it.
    EXPECT_TRUE(pdfFiles().isEmpty()) << pdfFiles().join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(main.isEnabled());
    EXPECT_EQ(dispatch.PrintProgress(), nullptr);
}

TEST_F(DispatchPrinting, NoTargetTickedPrintsNothingButSetsThePrintDate)
{
    printThroughTheDialog(QStringLiteral("1"), [](CPrintInfo& dialog) {
        dialog.resumeBox()->setChecked(false);
        dialog.coverBox()->setChecked(false);
    });
    EXPECT_EQ(dispatch.PrintDate(), CDateEx().ISODateFormat());
    EXPECT_TRUE(pdfFiles().isEmpty());
    EXPECT_TRUE(main.isEnabled());
    EXPECT_EQ(dispatch.PrintProgress(), nullptr);
}

TEST_F(DispatchPrinting, WithoutAPrinterTheErrorIsShownAndNothingChanges)
{
    if (!QPrinterInfo::defaultPrinterName().isEmpty())
        GTEST_SKIP() << "a default printer is installed";
    CSet targets;
    targets.Add(1);
    dispatch.PrintDispatch(targets);
    ASSERT_EQ(TestSupport::modalRequests().size(), 1u);
    EXPECT_EQ(TestSupport::modalRequests()[0].caption, GString::rcString(7003));
    EXPECT_TRUE(dispatch.PrintDate().isEmpty());
    EXPECT_TRUE(main.isEnabled());
}

TEST_F(DispatchPrinting, LabelsAskForTheSheetsFirstAndCancelPrintsNone)
{
    CSet targets;
    targets.Add(3);
    dispatch.PrintDispatch(targets, CPrintOutput::pdfFile(dir.filePath(QStringLiteral("e.pdf"))));
    ASSERT_EQ(TestSupport::modalRequests().size(), 1u);
    EXPECT_EQ(TestSupport::modalRequests()[0].text, GString::rcString(8718)) << "labels alone";
    EXPECT_TRUE(pdfFiles().isEmpty());
}

TEST_F(DispatchPrinting, OneJobThroughACupsPdfQueue)
{
    QString queue;
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        if (name.contains(QStringLiteral("pdf"), Qt::CaseInsensitive))
            queue = name;
    if (queue.isEmpty())
        GTEST_SKIP() << "no CUPS queue that prints to PDF on this machine";
    CSet targets;
    targets.Add(1);
    const auto output = CPrintOutput::printer(queue);
    ASSERT_TRUE(output->isValid());
    dispatch.PrintDispatch(targets, output);
    EXPECT_EQ(output->jobCount(), 1);
    EXPECT_TRUE(TestSupport::modalRequests().empty());
}
