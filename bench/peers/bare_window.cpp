// The peer of startup_gui_bench: a bare Qt main window of a given size with a
// menu and a status bar, in a program of its own that loads only Qt's widget
// libraries. It says when the window is exposed and its event loop has gone
// round once more, as the program's child does.
//   bm_bare_window <width> <height>
#include "common/WaitReady.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bm_bare_window <width> <height>\n");
        return 2;
    }
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("Archivo"))->addAction(QStringLiteral("Salir"));
    window.statusBar()->showMessage(QStringLiteral("Listo"));
    window.setCentralWidget(new QWidget);
    window.resize(std::atoi(argv[1]), std::atoi(argv[2]));
    window.show();
    return reportReady(&window) ? 0 : 1;
}
