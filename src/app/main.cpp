#include "AppVersion.h"
#include "app/GProviders.h"
#include "careerdata/GVersion.h"
#include "services/GQtTranslations.h"
#include "shell/GMain.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("brandelmosquin"));
    QApplication::setOrganizationName(QStringLiteral(BM_COMPANY_NAME));
    // The standard dialogs speak the program's language.
    GQtTranslations::install();
    GProviders::installAll();

    GMain::Main();

    // Without a window (no edition could be made) the program ends here.
    bool windowShown = false;
    for (const QWidget* window : QApplication::topLevelWidgets())
        windowShown = windowShown || window->isVisible();
    const int result = windowShown ? app.exec() : 0;

    // The edition owns the windows and models: they go before the application does.
    GVersion::release();
    return result;
}
