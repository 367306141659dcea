// Pictures of printing a dispatch from the editor, for a person to look at:
// the print dialog, the progress window over the main window, and each printed
// PDF page as an image. Written only when BM_SCREENSHOT_DIR names a folder.
#include "../shell/SpanishMainWindow.h"

#include "AnswerDispatch.h"
#include "TestFiles.h"
#include "TestSupport.h"
#include "WhenModalShows.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CDispatchesModel.h"
#include "dispatch/CNewDispatchData.h"
#include "editor/CEditorPanelToolbarPresenter.h"
#include "editor/EditorTab.h"
#include "printing/CPrintInfo.h"
#include "printing/CPrintProgress.h"
#include "shell/CPanels.h"
#include "shell/CPanelsPresenter.h"
#include "shell/UEditorPanel.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include "TestPaths.h"

namespace {

// Reads a stored RTF result from the source tree, where the name is the folder of the sample.
// Latin-1 maps each byte to one character, so no byte is lost or merged on the way into the
// string.
QString printScreenshotTestGolden(const char* name)
{
    return QString::fromLatin1(
        TestFiles::read(QStringLiteral(BM_SOURCE_DIR "/tests/generation/data/theme-golden/") + QLatin1String(name)
                        + QStringLiteral("/expected.rtf")));
}

// Handling one event can post others, such as layout and paint after a resize, so a single pass
// may leave a picture half updated.
void settle()
{
    for (int k = 0; k < 5; ++k)
        QApplication::processEvents();
}

} // namespace

// Prints a two-document dispatch through the real editor command and takes pictures on the way.
// The dialog's steps and the progress timer both run while the print action is still being
// triggered.
TEST(PrintScreenshots, DispatchPrintedFromTheEditorToPdf)
{
    const QString folder = qEnvironmentVariable("BM_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "BM_SCREENSHOT_DIR is not set";
    SpanishMainWindow w;
    {
        // The inner scope closes and destroys the writing object before the main window's model
        // opens the same dispatch by its name.
        CDispatch writer;
        writer.Create(0, nullptr, nullptr, nullptr);
        finishAnswerDispatch(writer, QStringLiteral("Jefa de ventas Sevilla"), printScreenshotTestGolden("centrado-chrono"),
                             printScreenshotTestGolden("cruz-cover"), QStringLiteral("Acme"));
        writer.CloseDispatch();
    }
    auto* view = dynamic_cast<QWidget*>(w.view);
    w.model->Dispatches()->setActive(QStringLiteral("Jefa de ventas Sevilla"));
    w.presenter->setState(24);
    view->showNormal();
    view->setGeometry(20, 20, 1280, 900);
    settle();
    auto* panel = dynamic_cast<UEditorPanel*>(w.presenter->PanelsPresenter()->Panels()->Panel(24).get());
    ASSERT_TRUE(panel);
    QAction* print = panel->resumeEditor()->presenter()->control(CEditorPanelToolbarPresenter::MenuBar, 1008);
    ASSERT_TRUE(print);
    ASSERT_TRUE(print->isEnabled());

    const QString pdf = folder + QStringLiteral("/print-dispatch.pdf");
    // Files left by an earlier run would satisfy the existence checks below even if nothing was
    // printed now.
    for (const QString& old : QDir(folder).entryList({QStringLiteral("print-dispatch*")}))
        QFile::remove(QDir(folder).filePath(old));
    bool progressShot = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        CDispatch* active = w.model->Dispatches()->Active();
        // Looked up again at every tick, since the progress window exists only during part of the
        // printing.
        CPrintProgress* progress = active ? active->PrintProgress() : nullptr;
        // Once a document is under way.
        if (progressShot || !progress || !progress->isVisible() || progress->progressBar()->value() < 50)
            return;
        // Set before the picture is taken, so later ticks return at once and the file is written a
        // single time.
        progressShot = true;
        QImage image = view->grab().toImage();
        QPainter p(&image);
        // The progress window is a separate one, so it is painted in by hand. Its screen position
        // is turned into the main window's own: with that window at (20, 20), a position of (400,
        // 300) becomes (380, 280).
        p.drawPixmap(view->mapFromGlobal(progress->pos()), progress->grab());
        p.end();
        image.save(folder + QStringLiteral("/print-progress.png"));
    });
    TestSupport::whenModalShows([&](QDialog* shown) {
        auto* dialog = qobject_cast<CPrintInfo*>(shown);
        ASSERT_TRUE(dialog);
        // The last entry of the list is the one that prints to the PDF path filled in next.
        dialog->printerBox()->setCurrentIndex(dialog->printerBox()->count() - 1);
        dialog->pdfPathBox()->setText(pdf);
        settle();
        QImage image = view->grab().toImage();
        QPainter p(&image);
        p.drawPixmap(view->mapFromGlobal(dialog->pos()), dialog->grab());
        p.end();
        image.save(folder + QStringLiteral("/print-dialog.png"));
        // An interval of 0 fires whenever the event loop is idle. It must start before the click,
        // which begins the printing.
        watcher.start(0);
        dialog->printButton()->click();
    });
    print->trigger();
    watcher.stop();
    EXPECT_TRUE(progressShot);
    EXPECT_TRUE(view->isEnabled());
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/print-dispatch - Currículo.pdf")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/print-dispatch - Carta de presentación.pdf")));
    // Each printed page as a picture.
    for (const QString& file : QDir(folder).entryList({QStringLiteral("print-dispatch*.pdf")})) {
        QProcess p;
        QString base = file;
        // Drops ".pdf", then turns " - " into one hyphen before the single blanks. In the other
        // order "print-dispatch - Currículo" would get three hyphens in a row.
        base.chop(4);
        base.replace(QStringLiteral(" - "), QStringLiteral("-")).replace(QLatin1Char(' '), QLatin1Char('-'));
        p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
                                              QDir(folder).filePath(file), QDir(folder).filePath(base)});
        // Waits up to 30 seconds; the result is also false when the tool could not be started.
        EXPECT_TRUE(p.waitForFinished(30000));
    }
}
