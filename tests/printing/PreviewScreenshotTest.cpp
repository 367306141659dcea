// Pictures of the print preview of a dispatch opened from the editor, for a
// person to look at: each tab at the whole page and at page width. Written only
// when BM_SCREENSHOT_DIR names a folder.
#include "../shell/SpanishMainWindow.h"

#include "AnswerDispatch.h"
#include "PdfInfo.h"
#include "TestFiles.h"
#include "TestSupport.h"
#include "WhenModalShows.h"
#include "core/CSet.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CDispatchesModel.h"
#include "dispatch/CNewDispatchData.h"
#include "editor/CEditorPanelToolbarPresenter.h"
#include "editor/EditorTab.h"
#include "dispatch/UDocumentPreview.h"
#include "printing/CPreview.h"
#include "printing/CPrintOutput.h"
#include "printing/CShowPrintPreview.h"
#include "printing/CPrintPreview.h"
#include "printing/UPrintPreview.h"
#include "shell/CPanels.h"
#include "shell/CPanelsPresenter.h"
#include "shell/UEditorPanel.h"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QTabWidget>
#include <gtest/gtest.h>
#include "TestPaths.h"

namespace {

QString golden(const char* name)
{
    // Latin-1 turns each byte into one character, so the RTF reaches the control with its bytes
    // unchanged in value.
    return QString::fromLatin1(
        TestFiles::read(QStringLiteral(BM_SOURCE_DIR "/tests/generation/data/theme-golden/") + QLatin1String(name)
                        + QStringLiteral("/expected.rtf")));
}

// The window as drawn, and on a real display the whole screen as well.
void screenshot(QWidget* window, const QString& folder, const QString& name)
{
    // Pending layout and paint events are handled first, otherwise the picture could show the
    // window half drawn.
    TestSupport::settleEvents();
    window->grab().save(folder + QStringLiteral("/preview-%1.png").arg(name));
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                     folder + QStringLiteral("/preview-%1-screen.png").arg(name)});
}

} // namespace

TEST(PreviewScreenshots, ThemePageZoomShowsOneDocument)
{
    const QString folder = qEnvironmentVariable("BM_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "BM_SCREENSHOT_DIR is not set";
    // With no hook the dialog opens for real. The recorder is put back after Exec(), so that later
    // tests do not stop at a dialog.
    GModalHook::install(nullptr);
    QWidget form;
    form.setGeometry(40, 40, 700, 500);
    UDocumentPreview sample(&form);
    sample.setGeometry(20, 20, 120, 170);
    sample.showDocument(golden("centrado-chrono"));
    form.show();
    bool shown = false;
    // Set up before Exec(), which holds the test until the dialog closes. A failed ASSERT in here
    // leaves only the lambda, so shown is set after it and checked at the end: a wrong dialog, or
    // none, fails the test.
    TestSupport::whenModalShows([&](QDialog* dialog) {
        auto* window = qobject_cast<CPreview*>(dialog);
        ASSERT_TRUE(window);
        shown = true;
        screenshot(window, folder, QStringLiteral("theme-zoom-whole"));
        window->Command(5)->trigger();
        window->Command(9)->trigger();
        screenshot(window, folder, QStringLiteral("theme-zoom-width"));
        window->Command(7)->trigger();
    });
    CShowPrintPreview zoom;
    zoom.Create(&form);
    // The zoom works on the sample's own control, so sample has to outlive Exec().
    zoom.setTxText(sample.control());
    zoom.Exec();
    TestSupport::installModalRecorder();
    EXPECT_TRUE(shown);
}

TEST(PreviewScreenshots, DispatchPreviewFromTheEditor)
{
    const QString folder = qEnvironmentVariable("BM_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "BM_SCREENSHOT_DIR is not set";
    // The preview is shown for real, not answered by the recorder.
    struct RealModals {
        // The destructor brings the recorder back even when an ASSERT below returns early. Being
        // declared before the main window, it is also destroyed after it.
        RealModals() { GModalHook::install(nullptr); }
        ~RealModals() { TestSupport::installModalRecorder(); }
    } real;
    SpanishMainWindow w;
    {
        // The writer has a scope of its own, so the dispatch is finished and closed before the
        // main window opens it by the same name.
        CDispatch writer;
        writer.Create(0, nullptr, nullptr, nullptr);
        finishAnswerDispatch(writer, QStringLiteral("Jefa de ventas Sevilla"), golden("centrado-chrono"),
                             golden("cruz-cover"), QStringLiteral("Acme"));
        writer.CloseDispatch();
    }
    auto* view = dynamic_cast<QWidget*>(w.view);
    w.model->Dispatches()->setActive(QStringLiteral("Jefa de ventas Sevilla"));
    w.presenter->setState(24);
    view->showNormal();
    view->setGeometry(20, 20, 1280, 900);
    TestSupport::settleEvents();
    auto* panel = dynamic_cast<UEditorPanel*>(w.presenter->PanelsPresenter()->Panels()->Panel(24).get());
    ASSERT_TRUE(panel);
    QAction* preview = panel->resumeEditor()->presenter()->control(CEditorPanelToolbarPresenter::MenuBar, 1009);
    ASSERT_TRUE(preview);
    // Triggering a disabled action does nothing, so the preview would never open and the failure
    // would show up only later, in the page counts.
    ASSERT_TRUE(preview->isEnabled());

    // The same documents printed to PDF, to compare the page counts.
    CDispatch* active = w.model->Dispatches()->Active();
    ASSERT_TRUE(active);
    CSet targets;
    targets.Add(1);
    targets.Add(2);
    const QString pdf = folder + QStringLiteral("/preview-dispatch.pdf");
    // Done before printing, because the last loop converts every PDF whose name starts with
    // "preview-dispatch" and would pick up old ones too.
    for (const QString& old : QDir(folder).entryList({QStringLiteral("preview-*")}))
        QFile::remove(QDir(folder).filePath(old));
    const auto output = CPrintOutput::pdfFile(pdf);
    active->PrintDispatch(targets, output);
    // Two files are needed here, as at(0) and at(1) are read further down: the resume first, then
    // the cover letter.
    ASSERT_EQ(output->files().size(), 2);

    // Zero marks a callback that never ran. PdfInfo::pages() gives -1 when it cannot read a file,
    // so the two failures do not pass as equal counts.
    int resumePages = 0, coverPages = 0;
    TestSupport::whenModalShows([&](QDialog* shown) {
        auto* window = qobject_cast<CPrintPreview*>(shown);
        ASSERT_TRUE(window);
        TestSupport::settleEvents();
        auto shot = [&](const char* name) { screenshot(window, folder, QLatin1String(name)); };
        resumePages = window->resumePreview()->PageCount();
        shot("resume-whole");
        window->execute(CPrintPreview::NextPage);
        shot("resume-whole-page2");
        window->execute(CPrintPreview::ZoomIn);
        shot("resume-width");
        // Page and zoom commands act on the tab in front, so the resume's pictures are finished
        // before the switch, and the cover letter gets its own ZoomIn.
        window->tabs()->setCurrentIndex(1);
        coverPages = window->coverLetterPreview()->PageCount();
        shot("cover-whole");
        window->execute(CPrintPreview::ZoomIn);
        shot("cover-width");
        // Must come last: trigger() below returns only once the dialog has closed.
        window->execute(CPrintPreview::Exit);
    });
    preview->trigger();
    EXPECT_EQ(resumePages, PdfInfo::pages(output->files().at(0)));
    EXPECT_EQ(coverPages, PdfInfo::pages(output->files().at(1)));
    for (const QString& file : QDir(folder).entryList({QStringLiteral("preview-dispatch*.pdf")})) {
        QProcess p;
        QString base = file;
        base.chop(4);
        // The " - " is replaced before single spaces, which would otherwise make it "---". For
        // example, "preview-dispatch - Ana Sol.pdf" loses its last 4 characters and becomes
        // "preview-dispatch-Ana-Sol"; pdftoppm adds the page number and extension itself.
        base.replace(QStringLiteral(" - "), QStringLiteral("-")).replace(QLatin1Char(' '), QLatin1Char('-'));
        p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"),
                                              QDir(folder).filePath(file), QDir(folder).filePath(base)});
        EXPECT_TRUE(p.waitForFinished(30000));
    }
}
