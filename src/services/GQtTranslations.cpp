#include "services/GQtTranslations.h"

#include "core/GString.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Qt's Spanish speaks to the person as "usted" and says "fichero" and
// "directorio"; the file dialogs the program shows speak as the program does.
struct ProgramWord {
    const char* context;
    const char* source;
    int id;
};
const ProgramWord kProgramWords[] = {
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?", 48250},
    {"QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?", 48251},
    {"QFileDialog", "Are you sure you want to delete '%1'?", 48252},
    {"QFileDialog", "File &name:", 48253},
    {"QFileDialog", "Files of type:", 48254},
    {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.", 48255},
    {"QFileDialog", "All Files (*)", 48256},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.", 48257},
    {"QFileSystemModel",
     "<b>The name \"%1\" can not be used.</b><p>Try using another name, with fewer characters or no punctuations marks.",
     48258},
    {"QFileSystemModel", "Invalid filename", 48259},
};

// Installed after Qt's own translation, so asked first: the texts above in the
// program's words, everything else left to Qt's.
class CProgramWords final : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (!context || !sourceText)
            return {};
        for (const ProgramWord& word : kProgramWords)
            if (qstrcmp(context, word.context) == 0 && qstrcmp(sourceText, word.source) == 0)
                return GString::rcString(word.id);
        return {};
    }
};

} // namespace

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
    if (!QCoreApplication::installTranslator(translator))
        return false;
    // The string table is Spanish: its words stand in for Qt's Spanish only.
    if (QLocale(language).language() == QLocale::Spanish) {
        auto* words = new CProgramWords(app);
        words->setObjectName(QStringLiteral("qtProgramWords_") + language);
        QCoreApplication::installTranslator(words);
    }
    return true;
}

} // namespace GQtTranslations
