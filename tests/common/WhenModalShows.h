#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace TestSupport {

// Runs the steps on the modal dialog once it shows; a dialog still open after
// them is cancelled.
inline void whenModalShows(std::function<void(QDialog*)> steps)
{
    QTimer::singleShot(0, [steps] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        steps(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}

} // namespace TestSupport
