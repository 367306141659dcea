#pragma once

#include <QString>

// Qt's own texts (the standard dialogs' "Guardar como", "Buscar en", "Cancelar", the
// context menus of the text boxes) in the program's language.
namespace GQtTranslations {

// Loads Qt's translation for the language ("es") from Qt's translations folder and
// installs it in the running application once. False when no such file is installed.
bool install(const QString& language = QStringLiteral("es"));

} // namespace GQtTranslations
