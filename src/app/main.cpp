#include "AppVersion.h"
#include "app/GProviders.h"
#include "model/careerdata/GVersion.h"
#include "devtools/GDevTools.h"
#include "editions/GEditions.h"
#include "services/GQtTranslations.h"
#include "shell/GMain.h"

#include <QApplication>
#include <QLocale>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("brandelmosquin"));
    QApplication::setOrganizationName(QStringLiteral(BM_COMPANY_NAME));
    GProviders::installAll();
    // Another edition of the program can be started for a look at it.
    const QString editionId = GEditions::startupEditionId(QApplication::arguments(),
                                                          qEnvironmentVariable("BRANDELMOSQUIN_EDITION"));
    GEditions::chooseAtStartup(editionId);
    // Dates, numbers and day names in the documents follow the edition's language, and so
    // do the standard dialogs, whatever the system's locale.
    const QLocale language = GEditions::documentLocale(editionId, QLocale::system());
    QLocale::setDefault(language);
    if (language.language() != QLocale::English)
        GQtTranslations::install(language.name());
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
