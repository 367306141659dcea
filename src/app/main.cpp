#include "AppVersion.h"
#include "services/GError.h"
#include "services/GString.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    GError::enableErrorReports();
    QApplication::setApplicationName(QStringLiteral("brandelmosquin"));
    QApplication::setOrganizationName(QStringLiteral(BM_COMPANY_NAME));

    QMainWindow window;
    window.setWindowTitle(GString::rcString(8700));
    window.resize(900, 640);
    window.show();
    return app.exec();
}
