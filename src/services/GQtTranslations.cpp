#include "services/GQtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace GQtTranslations {

bool install(const QString& language)
{
    auto* app = QCoreApplication::instance();
    if (!app)
        return false;
    // One translator per language, owned by the application.
    const QString name = QStringLiteral("qtTranslations_") + language;
    if (app->findChild<QTranslator*>(name))
        return true;
    auto* translator = new QTranslator(app);
    translator->setObjectName(name);
    if (!translator->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace GQtTranslations
