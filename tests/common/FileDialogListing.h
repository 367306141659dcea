#pragma once

#include "services/GModalHook.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QListView>
#include <QMap>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace TestSupport {

void installModalRecorder();

// What the program's next file dialog shows the person: the folder it opens in
// and the names it lists there (folders end in "/"), read from the dialog on
// screen once it has read the folder; the dialog is then cancelled. The test's
// modal recorder stands aside while `open` runs and is back afterwards.
struct FileDialogListing {
    QString folder;
    QStringList names;
    QStringList nameFilters;
    // What the detailed list shows beside each name: size, kind and date.
    QMap<QString, QStringList> details;
};

inline FileDialogListing listFileDialog(const std::function<void()>& open, int settleMs = 600)
{
    FileDialogListing seen;
    GModalHook::install(nullptr);
    std::function<void()> look;
    look = [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(20, look);
            return;
        }
        auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
        // The folder is read in the background: wait until the list stops growing.
        const QDeadlineTimer deadline(5000);
        int rows = -1;
        QDeadlineTimer still(settleMs);
        while (!deadline.hasExpired() && !still.hasExpired()) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            const int now = view ? view->model()->rowCount(view->rootIndex()) : 0;
            if (now != rows) {
                rows = now;
                still = QDeadlineTimer(settleMs);
            }
        }
        seen.folder = dialog->directory().absolutePath();
        seen.nameFilters = dialog->nameFilters();
        if (view)
            for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r) {
                const QModelIndex index = view->model()->index(r, 0, view->rootIndex());
                QString name = index.data().toString();
                if (QFileInfo(index.data(QFileSystemModel::FilePathRole).toString()).isDir())
                    name += QLatin1Char('/');
                seen.names << name;
                for (int column = 1; column < view->model()->columnCount(view->rootIndex()); ++column)
                    seen.details[name] << index.siblingAtColumn(column).data().toString();
            }
        dialog->reject();
    };
    QTimer::singleShot(0, look);
    open();
    installModalRecorder();
    seen.names.sort(Qt::CaseInsensitive);
    return seen;
}

} // namespace TestSupport
