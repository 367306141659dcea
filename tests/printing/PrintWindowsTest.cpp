/*
 * Runs the print dialogs, the PDF output, the progress window and the print observers through
 * their public accessors and compares what they show, return or leave on disk. A modal dialog
 * blocks its caller, so a test hands its clicks to TestSupport::whenModalShows first and only then
 * makes the blocking call. Tests with printers of their own install a TestPrintSystem through a
 * UsePrinters object, which has to exist before the dialog or call that reads it. The recorded
 * modal requests are shared between tests, so a test that counts them clears them beforehand. Most
 * expected wording is looked up with GString::rcString, so the comparison follows the resource
 * text.
 */
#include "ReportRecorder.h"
#include "TestPrinters.h"
#include "TestSupport.h"
#include "WhenModalShows.h"

#include "core/CSet.h"
#include "core/GString.h"
#include "printing/CPrint.h"
#include "printing/CPrintInfo.h"
#include "printing/CPrintObservers.h"
#include "printing/CPrintOutput.h"
#include "printing/CPrintProgress.h"
#include "controls/HyperLabel.h"
#include "editor/CUpdatePrint.h"
#include "printing/IPrintObserver.h"
#include "services/GApp.h"

#include <QAction>
#include <QCheckBox>
#include <QRadioButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Gives the set's members in ascending order, so a comparison does not depend on the order in
// which AsCollection returns them: a set yielding 3, 1, 2 still equals {1, 2, 3}.
QList<int> items(const CSet& set)
{
    QList<int> out;
    for (const QVariant& v : set.AsCollection())
        out << v.toInt();
    std::sort(out.begin(), out.end());
    return out;
}

// Presses a key on the widget as a person would.
void printWindowsTestPress(QWidget* widget, int key)
{
    // The event can live on the stack because sendEvent delivers it before returning and does not
    // take ownership. No release follows, so this suits handlers that act on the press.
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &down);
}

} // namespace

// Ties the label box to the dispatch type given to the constructor. Target 3 stands for the
// labels: it drops out for types 3, 4 and 7, where the box is hidden, although the box itself
// stays ticked.
TEST(PrintDialog, OffersLabelsForEveryDispatchWithARecipient)
{
    struct TypeCase {
        qint32 type;
        bool labelsShown;
        QList<int> targets;
    };
    const TypeCase cases[] = {
        {0, true, {1, 2, 3}},  // target companies
        {1, true, {1, 2, 3}},  // an answer to an offer
        {2, true, {1, 2, 3}},  // an open application
        {5, true, {1, 2, 3}},  // one outside company
        {6, true, {1, 2, 3}},  // an outside advert
        {3, false, {1, 2}},    // quick: the recipient is unknown
        {4, false, {1, 2}},    // no dispatch
        {7, false, {1, 2}},    // one step: no recipient
    };
    for (const TypeCase& c : cases) {
        CPrintInfo dialog(c.type);
        // The dialog is not shown here, so isVisible would be false for its children whatever the
        // type. isHidden reads the box's own flag and still tells the cases apart.
        EXPECT_EQ(dialog.labelBox()->isHidden(), !c.labelsShown) << c.type;
        // The hidden box is ticked all the same, but never yields labels.
        EXPECT_TRUE(dialog.labelBox()->isChecked()) << c.type;
        EXPECT_EQ(items(*dialog.Targets()), c.targets) << c.type;
        EXPECT_EQ(dialog.copiesBox()->text(), QStringLiteral("1"));
    }
    // Unticking two boxes removes 1 and 3 and leaves {2}, so for a type that offers labels the
    // ticks decide what Targets returns.
    CPrintInfo dialog(2);
    dialog.resumeBox()->setChecked(false);
    dialog.labelBox()->setChecked(false);
    EXPECT_EQ(items(*dialog.Targets()), (QList<int>{2}));
    // Every read is a new set.
    EXPECT_NE(dialog.Targets().get(), dialog.Targets().get());
}

// The arrows keep the number between 1 and 99. Down at 1 changes nothing, two clicks up give 3,
// and up at 99 stays at 99.
TEST(PrintDialog, CopiesArrowsAndTyping)
{
    CPrintInfo dialog(1);
    dialog.downButton()->click();
    EXPECT_EQ(dialog.copiesBox()->text(), QStringLiteral("1"));
    dialog.upButton()->click();
    dialog.upButton()->click();
    EXPECT_EQ(dialog.Copies(), 3);
    // Letters give way to the last number.
    dialog.copiesBox()->setText(QStringLiteral("abc"));
    // The correction happens within setText itself: the box already reads 3 again here, with no
    // change of focus or button click in between.
    EXPECT_EQ(dialog.copiesBox()->text(), QStringLiteral("3"));
    dialog.copiesBox()->setText(QStringLiteral("99"));
    dialog.upButton()->click();
    EXPECT_EQ(dialog.Copies(), 99);
}

TEST(PrintDialog, TooManyCopiesAreRefusedWithAMessageAndTheDialogStays)
{
    // The values cross different limits: 100 is one more than the arrows allow, 2147483648 is one
    // more than a signed 32-bit integer holds, and the last does not even fit 64 bits. A
    // conversion that overflowed could otherwise turn one of them into an acceptable number.
    for (const char* typed : {"100", "2147483648", "99999999999999999999"}) {
        SCOPED_TRACE(typed);
        // Cleared in every round, so the count of one below belongs to this value alone.
        TestSupport::modalRequests().clear();
        CPrintInfo dialog(1);
        bool answer = true;
        TestSupport::whenModalShows([&](QDialog*) {
            dialog.copiesBox()->setText(QString::fromLatin1(typed));
            dialog.printButton()->click();
            // Checked inside the callback, straight after the click, because this is the moment
            // that shows the refused print did not close the dialog.
            EXPECT_TRUE(dialog.isVisible());
        });
        answer = dialog.getPrintingInfo();
        EXPECT_FALSE(answer);
        // An assertion that stops the test, since the next line indexes the first request.
        ASSERT_EQ(TestSupport::modalRequests().size(), 1u);
        EXPECT_EQ(TestSupport::modalRequests()[0].text, GString::rcString(8742));
    }
}

TEST(PrintDialog, AnswersTrueOnlyForPrintOrEnter)
{
    QTemporaryDir dir;
    // One way of leaving the dialog. The function receives the dialog as an argument because the
    // table is built before any dialog exists, and expected serves both for the answer and for
    // whether an output is there afterwards.
    struct AnswerCase {
        const char* how;
        std::function<void(CPrintInfo&)> close;
        bool expected;
    };
    const AnswerCase cases[] = {
        {"print button", [](CPrintInfo& d) { d.printButton()->click(); }, true},
        {"enter in the copies box", [](CPrintInfo& d) { printWindowsTestPress(d.copiesBox(), Qt::Key_Return); }, true},
        {"cancel button", [](CPrintInfo& d) { d.cancelButton()->click(); }, false},
        {"escape", [](CPrintInfo& d) { printWindowsTestPress(&d, Qt::Key_Escape); }, false},
        {"close box", [](CPrintInfo& d) { d.close(); }, false},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.how);
        CPrintInfo dialog(1, QStringLiteral("Ventas"));
        // The callback captures the dialog by reference and runs during getPrintingInfo below,
        // while the dialog is still in scope. It picks the last entry of the printer box, which is
        // the PDF file however many printers come before it.
        TestSupport::whenModalShows([&](QDialog*) {
            // Whatever printers the machine has, print to a file.
            dialog.printerBox()->setCurrentIndex(dialog.printerBox()->count() - 1);
            dialog.pdfPathBox()->setText(dir.filePath(QStringLiteral("salida.pdf")));
            c.close(dialog);
        });
        EXPECT_EQ(dialog.getPrintingInfo(), c.expected);
        // The dialog was only hidden: its choices can still be read.
        EXPECT_EQ(dialog.Copies(), 1);
        // An output exists only after an accepted dialog. Code that calls Output() after a cancel
        // gets a null pointer and has to test the answer, or the pointer, first.
        if (c.expected) {
            ASSERT_TRUE(dialog.Output());
            EXPECT_TRUE(dialog.Output()->isPdf());
            EXPECT_EQ(dialog.Output()->pdfPath(), dir.filePath(QStringLiteral("salida.pdf")));
        } else {
            EXPECT_FALSE(dialog.Output());
        }
    }
}

// The printers are the print system's, the default one chosen; a PDF file is
// always offered, and without any printer the dialog says that none was found.
TEST(PrintDialog, ListsThePrintersAndAlwaysOffersAPdfFile)
{
    // chosen is the expected index in the printer box. caption is a text resource number, and 0
    // means that the description of the chosen printer is expected instead.
    struct Case {
        const char* what;
        QList<TestPrintSystem::Queue> queues;
        QString defaultName;
        int chosen;
        int caption;
    };
    const Case cases[] = {
        {"no printer (no print service)", {}, {}, 0, 48237},
        {"two printers, the second the default", {{QStringLiteral("Laser")}, {QStringLiteral("Oficina")}},
         QStringLiteral("Oficina"), 1, 0},
        {"a printer without a default", {{QStringLiteral("Laser")}}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Installed anew for each row and before the dialog is built, so the dialog sees this
        // row's queues and the listing counter starts afresh.
        UsePrinters printers(std::make_shared<TestPrintSystem>(QString(), c.queues, c.defaultName));
        CPrintInfo dialog(1, QStringLiteral("Ventas"));
        // One entry more than there are queues, for the PDF file. With two printers the box holds
        // three entries and the PDF file has index 2, which is why its text is looked up at
        // queues.size().
        ASSERT_EQ(dialog.printerBox()->count(), c.queues.size() + 1);
        for (qsizetype i = 0; i < c.queues.size(); ++i)
            EXPECT_EQ(dialog.printerBox()->itemText(int(i)), c.queues[i].name);
        EXPECT_EQ(dialog.printerBox()->itemText(int(c.queues.size())), GString::rcString(8744));
        EXPECT_EQ(dialog.printerBox()->currentIndex(), c.chosen);
        // The file name is built from the title passed to the constructor. Only the ending is
        // compared, because the folder depends on the environment.
        EXPECT_TRUE(dialog.pdfPathBox()->text().endsWith(QStringLiteral("/Ventas.pdf")));
        // The panel keeps its caption with the line breaks made; the same text set
        // on a label of its own reads back the same.
        const auto shown = [](const QString& caption) {
            // Caption() does not return the raw text that was set, so comparing the panel with the
            // resource string directly could fail. Passing the expected text through a second
            // label gives both sides the same treatment.
            HyperLabel label(nullptr);
            label.setCaption(caption);
            return label.Caption();
        };
        const QString caption = dialog.printerPanel()->Caption();
        if (c.caption) {
            // Without a printer the PDF file is the choice, and the dialog says why.
            EXPECT_EQ(caption, shown(GString::rcString(c.caption)));
            EXPECT_TRUE(caption.contains(QStringLiteral("No se ha encontrado ninguna impresora")));
            // isVisibleTo tells whether the box would appear if the dialog were shown, which is
            // what can be asked of a dialog that is not on screen.
            EXPECT_TRUE(dialog.pdfPathBox()->isVisibleTo(&dialog));
        } else {
            // Indexing is valid here because the rows that reach this branch have at least one
            // queue. The port and driver are the same for all test printers, so the name alone
            // tells two descriptions apart.
            const QString name = c.queues[c.chosen].name;
            EXPECT_EQ(caption,
                      shown(CPrintInfo::printerDescription(name, QStringLiteral("USB1"), QStringLiteral("Pruebas PDF"))));
            EXPECT_FALSE(dialog.pdfPathBox()->isVisibleTo(&dialog));
            // Choosing the PDF file by hand gives its own caption, not the no-printer one.
            dialog.printerBox()->setCurrentIndex(dialog.printerBox()->count() - 1);
            EXPECT_EQ(dialog.printerPanel()->Caption(), shown(GString::rcString(8747)));
            // Going back from the PDF file to a printer has to rebuild that printer's description.
            // For the row with two printers this is the first one, not the default chosen at the
            // start.
            dialog.printerBox()->setCurrentIndex(0);
            EXPECT_EQ(dialog.printerPanel()->Caption(),
                      shown(CPrintInfo::printerDescription(c.queues[0].name, QStringLiteral("USB1"),
                                                           QStringLiteral("Pruebas PDF"))));
        }
        // Read once for the dialog, however often the choice changes.
        EXPECT_EQ(printers->listings, 1);
    }
    // The description is static and needs no dialog. It puts name, port and driver, in that order,
    // into fixed markup with [] between the fields.
    EXPECT_EQ(CPrintInfo::printerDescription(QStringLiteral("Laser"), QStringLiteral("USB1"), QStringLiteral("PCL 6")),
              QStringLiteral("[b]Nombre:[/b] [u]Laser[/u] [][b]Puerto:[/b] USB1 [][b]Nombre de controlador:[/b] "
                             "[font=Courier New]PCL 6[/font]"));
}

// The print, preview and page set-up commands are refreshed at every change of
// the editor: they stay on (a PDF file stands in for a printer) without asking
// the print service each time.
TEST(PrintCommands, StayOnWithoutReadingThePrinters)
{
    // An empty list of queues is the hardest case for the rule: the command has to be enabled
    // although there is no printer at all.
    UsePrinters printers(std::make_shared<TestPrintSystem>(QString(), QList<TestPrintSystem::Queue>{}));
    QAction item(nullptr);
    // Starts disabled, so finding it enabled at the end proves that the rule switched it on.
    item.setEnabled(false);
    CUpdatePrint rule;
    // The action travels in the list as a QObject*, the type named in fromValue. Storing it as a
    // QAction* would give the variant a different type.
    rule.Create(QVariantList{QVariant::fromValue<QObject*>(&item), 1});
    for (int update = 0; update < 20; ++update)
        rule.exe();
    EXPECT_TRUE(item.isEnabled());
    // Zero covers Create as well as the twenty runs, so a single reading kept for later would fail
    // too.
    EXPECT_EQ(printers->listings, 0);
}

// The default printer comes from the print system, as the print dialogs' do:
// tests with printers of their own never reach the machine's.
TEST(PrintSystem, TheDefaultPrinterIsThePrintSystems)
{
    // found decides two things at once: a printer is returned exactly when nothing is reported. A
    // default name that is missing from the queues counts as no default.
    struct Case {
        const char* what;
        QString defaultName;
        bool found;
    };
    const Case cases[] = {
        {"a listed default", QStringLiteral("Laser"), true},
        {"no default", {}, false},
        {"a default not listed", QStringLiteral("Retirada"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Created inside the loop so that a report from an earlier row cannot satisfy a later one.
        TestSupport::ReportRecorder reports;
        UsePrinters printers(std::make_shared<TestPrintSystem>(
            QString(), QList<TestPrintSystem::Queue>{{QStringLiteral("Laser")}}, c.defaultName));
        const std::unique_ptr<QPrinter> printer = GApp::DefaultPrinter();
        ASSERT_EQ(printer != nullptr, c.found);
        // The tests' printers are PDF printers; the machine's would be native.
        if (printer)
            EXPECT_EQ(printer->outputFormat(), QPrinter::PdfFormat);
        EXPECT_EQ(reports.hasReport(QStringLiteral("GApp"), QStringLiteral("DefaultPrinter")), !c.found);
    }
}

// The proposed PDF file lies in a folder that exists: the documents folder when there
// is one, the home folder otherwise.
TEST(PrintDialog, ProposesThePdfFileInAnExistingFolder)
{
    // Environment variables belong to the whole process, so the old values are kept here and put
    // back at the end. Otherwise later tests would look for their folders in a temporary home that
    // has been deleted.
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    for (const bool withDocuments : {false, true}) {
        SCOPED_TRACE(withDocuments ? "documents folder exists" : "no documents folder");
        QTemporaryDir home;
        qputenv("HOME", QFile::encodeName(home.path()));
        // The settings folder moves along with the home folder. Without this, the user's own
        // folder settings could send the documents folder to a place outside the temporary home.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
        if (withDocuments)
            QDir(home.path()).mkdir(QStringLiteral("Documents"));
        CPrintInfo dialog(1, QStringLiteral("Oferta Moncayo"));
        const QFileInfo proposed(dialog.pdfPathBox()->text());
        EXPECT_EQ(proposed.fileName(), QStringLiteral("Oferta Moncayo.pdf"));
        EXPECT_TRUE(proposed.absoluteDir().exists()) << proposed.absolutePath().toStdString();
        // Canonical paths resolve symbolic links, so the comparison holds even where the temporary
        // folder is reached through a link.
        EXPECT_EQ(QDir(proposed.absolutePath()).canonicalPath(),
                  QDir(withDocuments ? home.filePath(QStringLiteral("Documents")) : home.path()).canonicalPath());
    }
    qputenv("HOME", oldHome);
    // qgetenv returns a null array for an unset variable and an empty one for a variable set to
    // nothing. Testing for null keeps these two states apart when restoring.
    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
}

TEST(PrintOutput, PdfFilesAreNamedByWhatTheyHoldAndNoFileIsEverReplaced)
{
    // One print job and the file it should produce. contents is added to the base name after a
    // dash; when it is empty the base name is used alone, as in the last row.
    struct Job {
        int copy;
        const char* contents;
        const char* file;
    };
    // The jobs of a case run in order on one output. In the third case copy 1 finds the plain name
    // and "(copia 2)" taken, so it moves on to "(copia 3)".
    struct Case {
        const char* what;
        QStringList before; // files already in the folder
        std::vector<Job> jobs;
    };
    const Case cases[] = {
        {"one copy of each document",
         {},
         {{1, "Currículo", "Ventas - Currículo.pdf"},
          {1, "Carta de presentación", "Ventas - Carta de presentación.pdf"},
          {1, "Etiquetas", "Ventas - Etiquetas.pdf"}}},
        {"the copies after the first say which they are",
         {},
         {{1, "Currículo", "Ventas - Currículo.pdf"},
          {2, "Currículo", "Ventas - Currículo (copia 2).pdf"},
          {3, "Currículo", "Ventas - Currículo (copia 3).pdf"}}},
        {"a second print takes the next free names",
         {QStringLiteral("Ventas - Currículo.pdf"), QStringLiteral("Ventas - Currículo (copia 2).pdf"),
          QStringLiteral("Ventas - Etiquetas.pdf")},
         {{1, "Currículo", "Ventas - Currículo (copia 3).pdf"},
          {1, "Carta de presentación", "Ventas - Carta de presentación.pdf"},
          {1, "Etiquetas", "Ventas - Etiquetas (copia 2).pdf"}}},
        {"the chosen name itself is never written over",
         {QStringLiteral("Ventas.pdf")},
         {{1, "", "Ventas (copia 2).pdf"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        for (const QString& name : c.before) {
            QFile f(dir.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // A known content lets the loop at the end of the case detect a file that was
            // overwritten and not merely one that disappeared.
            f.write("earlier");
        }
        const auto output = CPrintOutput::pdfFile(dir.filePath(QStringLiteral("Ventas.pdf")));
        EXPECT_TRUE(output->isValid());
        QStringList expected;
        for (const Job& job : c.jobs) {
            // Has to come before startJob, because the copy number goes into the file name: copy 2
            // of "Ventas - Currículo" becomes "Ventas - Currículo (copia 2)".
            output->setCopy(job.copy, 3);
            const auto printer = output->startJob(QStringLiteral("job"), QSizeF(11906, 16837),
                                                  QString::fromUtf8(job.contents));
            // Something has to be drawn, since a job that draws nothing leaves no file and the
            // expected list would not match.
            printer->print(QStringLiteral("x"), false);
            printer->endDoc();
            expected << dir.filePath(QString::fromUtf8(job.file));
        }
        // files() holds the paths this output wrote, in job order. Files that were in the folder
        // beforehand are not part of it.
        EXPECT_EQ(output->files(), expected);
        for (const QString& name : c.before) {
            QFile f(dir.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), QByteArray("earlier")) << name.toStdString() << " was replaced";
        }
    }
    // An unknown printer name still gives an object, not a null pointer. It is isValid() that
    // tells the caller the printer cannot be used.
    EXPECT_FALSE(CPrintOutput::printer(QStringLiteral("no such printer here"))->isValid());
}

// Covers three endings: endDoc without any drawing, killDoc after drawing, and a job whose printer
// is dropped with neither call. In all three the folder has to stay empty.
TEST(PrintOutput, AJobThatDrawsNothingOrIsCancelledLeavesNoFile)
{
    QTemporaryDir dir;
    const auto output = CPrintOutput::pdfFile(dir.filePath(QStringLiteral("Ventas.pdf")));
    output->startJob(QStringLiteral("job"), QSizeF(11906, 16837), QStringLiteral("Etiquetas"))->endDoc();
    {
        const auto printer = output->startJob(QStringLiteral("job"), QSizeF(11906, 16837), QStringLiteral("Currículo"));
        printer->print(QStringLiteral("x"), false);
        printer->killDoc();
    }
    // The returned printer is not kept, so this job gets neither endDoc nor killDoc. That is what
    // happens when a caller leaves early, for instance through an exception.
    output->startJob(QStringLiteral("job"), QSizeF(11906, 16837), QStringLiteral("Carta"));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty()) << QDir(dir.path()).entryList(QDir::Files).join(QLatin1Char(',')).toStdString();
}

TEST(PrintProgress, BarIsClampedBetweenOneAndAHundred)
{
    CPrintProgress progress;
    progress.Create(nullptr);
    // Pairs of the percentage given and the value shown. Zero and negative values become 1 and 250
    // becomes 100, while 1, 50 and 100 pass unchanged, which fixes both ends of the range.
    const std::pair<qint32, int> cases[] = {{0, 1}, {-5, 1}, {1, 1}, {50, 50}, {100, 100}, {250, 100}};
    for (const auto& [given, shown] : cases) {
        progress.StartPrintingNewDoc(QStringLiteral("Currículo 1 de 1"), given);
        EXPECT_EQ(progress.progressBar()->value(), shown) << given;
    }
    EXPECT_EQ(progress.message()->text(), QStringLiteral("Currículo 1 de 1"));
    // The bar stands at 100 after the last pair, so reading 1 afterwards shows that a new target
    // starts the bar again.
    progress.StartPrintingNewTarget(QStringLiteral("Currículos"));
    EXPECT_EQ(progress.progressBar()->value(), 1);
    progress.FinishedPrinting();
}

TEST(PrintProgress, DisablesItsParentUntilFinishedAndCancelOnlyTells)
{
    QWidget main;
    main.show();
    CPrintProgress progress;
    int cancels = 0;
    // The signal passes the window that was cancelled, so one handler could serve several. Both
    // captured variables outlive the calls that emit it.
    QObject::connect(&progress, &CPrintProgress::OnCancelPrint, [&](CPrintProgress* sender) {
        EXPECT_EQ(sender, &progress);
        ++cancels;
    });
    progress.Create(&main);
    EXPECT_TRUE(progress.isVisible());
    // The window is not modal. It keeps the user out of the main window by disabling its parent,
    // so the parent stays unusable until FinishedPrinting enables it again.
    EXPECT_FALSE(progress.isModal());
    EXPECT_FALSE(main.isEnabled());
    EXPECT_EQ(progress.windowTitle(), GString::rcString(8720));
    progress.cancelButton()->click();
    printWindowsTestPress(&progress, Qt::Key_Escape);
    // The button and Escape each send the signal once. Stopping the work is left to the receiver,
    // which also has to call FinishedPrinting.
    EXPECT_EQ(cancels, 2);
    // The window keeps showing and taking calls.
    EXPECT_TRUE(progress.isVisible());
    progress.StartPrintingNewDoc(QStringLiteral("Carta 1 de 1"), 40);
    EXPECT_EQ(progress.progressBar()->value(), 40);
    // Finishing undoes what Create did and also leaves the bar full and the message empty.
    progress.FinishedPrinting();
    EXPECT_FALSE(progress.isVisible());
    EXPECT_TRUE(main.isEnabled());
    EXPECT_EQ(progress.progressBar()->value(), 100);
    EXPECT_TRUE(progress.message()->text().isEmpty());
}

TEST(PrintProgress, AnimationPlaysFromMemory)
{
    // Listed before Create, so that a file unpacked for the animation would show up as a
    // difference afterwards.
    const QStringList before = QDir::temp().entryList(QDir::Files);
    CPrintProgress progress;
    progress.Create(nullptr);
    ASSERT_TRUE(progress.animation());
    EXPECT_TRUE(progress.animation()->isValid());
    // More than one frame is needed for anything to move; a still picture could be valid too.
    EXPECT_GT(progress.animation()->frameCount(), 1);
    EXPECT_FALSE(QDir::temp().exists(QStringLiteral("impr.avi")));
    EXPECT_EQ(QDir::temp().entryList(QDir::Files), before);
    progress.FinishedPrinting();
}

TEST(OlderPrintDialog, StatesFollowTheOptionsAndTheBoxes)
{
    {
        // Without a printer it refuses at once with the printer message.
        TestSupport::modalRequests().clear();
        CPrint dialog(true);
        std::shared_ptr<CSet> targets;
        qint32 copies = 0;
        EXPECT_EQ(dialog.getPrintingTargets(targets, copies, true, true), 0);
        ASSERT_EQ(TestSupport::modalRequests().size(), 1u);
        EXPECT_EQ(TestSupport::modalRequests()[0].caption, GString::rcString(7003));
    }
    // Installed after the block above, which needs a system without printers, and kept until the
    // end of the test.
    UsePrinters printers(std::make_shared<TestPrintSystem>(QString(), QList<TestPrintSystem::Queue>{{QStringLiteral("Laser")}},
                                                           QStringLiteral("Laser")));
    CPrint dialog(false);
    // Both results start as null and zero, so the values checked at the end must have been written
    // by the call.
    std::shared_ptr<CSet> targets;
    qint32 copies = 0;
    TestSupport::whenModalShows([&](QDialog*) {
        // The dialog opens in state 1, where copies can be chosen but the document boxes are
        // disabled. Choosing the dispatch option gives state 2 and reverses that, and unticking a
        // document box leads to state 3.
        EXPECT_EQ(dialog.State(), 1);
        EXPECT_TRUE(dialog.copiesBox()->isEnabled());
        EXPECT_FALSE(dialog.resumesBox()->isEnabled());
        dialog.dispatchOption()->click();
        EXPECT_EQ(dialog.State(), 2);
        EXPECT_FALSE(dialog.copiesBox()->isEnabled());
        EXPECT_FALSE(dialog.labelsBox()->isChecked());
        // Unticks the resumes. The next click would then untick the cover letters, the last box
        // left, and is undone, which is why the result is {2}.
        dialog.resumesBox()->click();
        dialog.coverLettersBox()->click();
        // The last box ticked stays ticked.
        EXPECT_TRUE(dialog.coverLettersBox()->isChecked());
        EXPECT_EQ(dialog.State(), 3);
        dialog.okButton()->click();
    });
    EXPECT_EQ(dialog.getPrintingTargets(targets, copies, true, true), 1);
    EXPECT_EQ(items(*targets), (QList<int>{2}));
    // One copy is returned even though the copies box was disabled when the dialog closed.
    EXPECT_EQ(copies, 1);
}

TEST(PrintObservers, KeyedCollectionInInsertionOrder)
{
    // The collection stores observers without calling them here, so empty overrides are enough to
    // make the interface concrete.
    struct Observer : IPrintObserver {
        void startJob(QString&) override {}
        void endJob(bool, QString&) override {}
        void canceledJob(void*, QString&) override {}
        void startPage(QString&) override {}
        void endPage(QString&) override {}
    };
    TestSupport::ReportRecorder recorder;
    CPrintObservers observers;
    EXPECT_EQ(observers.Count(), 0);
    const auto a = std::make_shared<Observer>();
    const auto b = std::make_shared<Observer>();
    const auto c = std::make_shared<Observer>();
    observers.Add(a, QStringLiteral("a"));
    // A key is optional. An observer added without one can still be reached by its position.
    observers.Add(b);
    observers.Add(c, QStringLiteral("c"));
    // Refused, because keys are compared without regard to case and "a" is already taken. The
    // count stays at 3 and one report is written.
    observers.Add(b, QStringLiteral("A"));
    EXPECT_EQ(observers.Count(), 3);
    EXPECT_EQ(observers.Item(QStringLiteral("c")), c);
    // Positions start at 1, so 2 is the second observer added. A string argument is taken as a key
    // instead.
    EXPECT_EQ(observers.Item(2), b);
    observers.Remove(QStringLiteral("a"));
    EXPECT_EQ(observers.NewEnum(), (std::vector<std::shared_ptr<IPrintObserver>>{b, c}));
    // A position past the end gives null and a report. Together with the refused key this makes
    // the two reports counted next.
    EXPECT_EQ(observers.Item(9), nullptr);
    EXPECT_EQ(recorder.reports().size(), 2u);
    observers.Clear();
    EXPECT_EQ(observers.Count(), 0);
}
