#include "AppVersion.h"
#include "app/GProviders.h"
#include "controls/GAppWindow.h"
#include "core/GString.h"
#include "services/GApp.h"
#include "services/GError.h"
#include "services/GFileSystem.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    GProviders::installAll();
    GError::enableErrorReports();
    QApplication::setApplicationName(QStringLiteral("brandelmosquin"));
    QApplication::setOrganizationName(QStringLiteral(BM_COMPANY_NAME));

    GApp::initPaths();
    GApp::loadFromRegistry();
    GFileSystem::cdd(GApp::Path());
    if (GApp::hasPrevInstance())
        GApp::activatePrevInstance();
    GApp::setAppText();

    QMainWindow window;
    window.setWindowTitle(GString::rcString(8700));
    window.resize(900, 640);
    window.show();
    const int result = app.exec();

    GApp::saveWindowPosition(&window);
    GApp::commitToRegistry();
    GApp::unloadApp();
    return result;
}
