#include "AppVersion.h"
#include "app/GProviders.h"
#include "model/careerdata/GVersion.h"
#include "devtools/GDevTools.h"
#include "services/GFixedDialogs.h"
#include "services/GReturnKey.h"
#include "shell/GMain.h"
#include "wizard/GFocusFrames.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("brandelmosquin"));
    QApplication::setOrganizationName(QStringLiteral(BM_COMPANY_NAME));
    GProviders::installAll();
    // Every window of the program shows where the keyboard is.
    GFocusFrames::frameEveryWindow();
    // Return on a focused button presses that button, in every window.
    GReturnKey::pressesFocusedButton();
    // Windows meant to keep their size get no resize strip from the window manager.
    GFixedDialogs::keepThemFixed();
    GProviders::chooseEditionAndLanguage(QApplication::arguments(), qEnvironmentVariable("BRANDELMOSQUIN_EDITION"));
    // "--multi-user" and "--punta-pala <ini file> [<user>]" start a developer tool instead.
    if (GDevTools::wanted(QApplication::arguments())) {
        const int result = GDevTools::run(QApplication::arguments());
        GVersion::release();
        return result;
    }
    // "--companies-db <folder>" opens the companies database of that folder;
    // its search starts when the person asks for it ("Buscar empresas").
    GProviders::installCompaniesDb(QApplication::arguments());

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
