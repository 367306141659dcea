// Pictures of the editor for a person to look at; written only when
// BM_SCREENSHOT_DIR names a folder.
#include "EditorFixture.h"

#include "../shell/SpanishMainWindow.h"

#include "TestFiles.h"
#include "editor/CEditorPanelToolbarPresenter.h"
#include "shell/CPanels.h"
#include "shell/CPanelsPresenter.h"
#include "shell/UEditorPanel.h"

#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTabWidget>
#include "TestPaths.h"

namespace {

QString golden(const char* name)
{
    return QString::fromLatin1(
        TestFiles::read(QStringLiteral(BM_SOURCE_DIR "/tests/generation/data/theme-golden/") + QLatin1String(name)
                        + QStringLiteral("/expected.rtf")));
}

void settle()
{
    for (int k = 0; k < 5; ++k)
        QApplication::processEvents();
}

// The window with an open menu drawn where it shows.
QImage withMenu(QWidget* window, QMenu* menu, const QPoint& at)
{
    menu->popup(at);
    settle();
    QImage image = window->grab().toImage();
    QPainter p(&image);
    p.drawPixmap(window->mapFromGlobal(menu->pos()), menu->grab());
    menu->hide();
    return image;
}

} // namespace

TEST(EditorScreenshots, ResumeAndCoverLetterOpen)
{
    const QString folder = qEnvironmentVariable("BM_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "BM_SCREENSHOT_DIR is not set";
    SpanishMainWindow w;
    writeDispatch(QStringLiteral("Jefa de ventas Sevilla"), golden("centrado-chrono"), golden("cruz-cover"),
                  dtAnswerToPost);
    auto* view = dynamic_cast<QWidget*>(w.view);
    w.model->Dispatches()->setActive(QStringLiteral("Jefa de ventas Sevilla"));
    w.presenter->setState(24);
    view->showNormal();
    view->setGeometry(20, 20, 1280, 900);
    settle();
    auto* panel = dynamic_cast<UEditorPanel*>(w.presenter->PanelsPresenter()->Panels()->Panel(24).get());
    ASSERT_TRUE(panel);
    EXPECT_TRUE(view->grab().save(folder + QStringLiteral("/editor-resume.png")));

    auto* bars = panel->resumeEditor()->presenter();
    QAction* edit = bars->control(CEditorPanelToolbarPresenter::MenuBar, 1200);
    const QRect editRect = bars->menuBar()->actionGeometry(edit);
    EXPECT_TRUE(withMenu(view, edit->menu(), bars->menuBar()->mapToGlobal(editRect.bottomLeft()))
                    .save(folder + QStringLiteral("/editor-edit-menu.png")));

    panel->tabControl()->setCurrentIndex(1);
    settle();
    auto* coverBars = panel->coverLetterEditor()->presenter();
    QAction* format = coverBars->control(CEditorPanelToolbarPresenter::MenuBar, 1800);
    const QRect formatRect = coverBars->menuBar()->actionGeometry(format);
    EXPECT_TRUE(withMenu(view, format->menu(), coverBars->menuBar()->mapToGlobal(formatRect.bottomLeft()))
                    .save(folder + QStringLiteral("/editor-cover-format-menu.png")));
    const QPoint inText = panel->coverLetterEditor()->TxText()->mapToGlobal(QPoint(300, 200));
    EXPECT_TRUE(withMenu(view, coverBars->popUpBar(), inText).save(folder + QStringLiteral("/editor-cover-popup.png")));

    w.model->Dispatches()->closeIfOpenDispatch();
    panel->tabControl()->setCurrentIndex(0);
    settle();
    EXPECT_TRUE(view->grab().save(folder + QStringLiteral("/editor-no-dispatch.png")));
}
