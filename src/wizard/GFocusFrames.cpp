#include "wizard/GFocusFrames.h"

#include "wizard/CFocusFrame.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

class Framer : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The focus-in comes before the application tells of the change, so a frame made
        // here follows this change already.
        if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
            QWidget* window = static_cast<QWidget*>(watched)->window();
            if (GFocusFrames::isOwnWindow(window) && !window->findChild<CFocusFrame*>())
                new CFocusFrame(window);
        }
        return false;
    }
};

} // namespace

namespace GFocusFrames {

bool isOwnWindow(const QWidget* window)
{
    if (!window || window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip)
        return false;
    // Qt's standard dialogs show the focus in their own way.
    for (const char* standard : {"QFileDialog", "QMessageBox", "QInputDialog", "QColorDialog", "QFontDialog",
                                 "QProgressDialog", "QErrorMessage", "QAbstractPrintDialog", "QPageSetupDialog",
                                 "QPrintPreviewDialog", "QWizard"})
        if (window->inherits(standard))
            return false;
    return true;
}

void frameEveryWindow()
{
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    qApp->installEventFilter(new Framer(qApp));
}

} // namespace GFocusFrames
