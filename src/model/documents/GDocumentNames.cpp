/*
 * Builds document titles and file names from resource strings and a person's or owner's name,
 * falling back to the document's word alone.
 */
#include "model/documents/GDocumentNames.h"

#include "core/GFileSystemCore.h"
#include "core/GString.h"

namespace GDocumentNames {

namespace {

QString word(bool cover) { return GString::rcString(cover ? 8216 : 8215); }

} // namespace

QString title(bool cover, const QString& person)
{
    const QString name = person.simplified();
    return name.isEmpty() ? word(cover) : GString::rcString(cover ? 48211 : 48210).arg(name);
}

QString fileStem(const QString& owner, bool cover)
{
    QString name;
    for (const QChar c : owner)
        if (c.unicode() >= 32 && c.unicode() != 127 && GFileSystem::IsValidName(QString(c)))
            name += c;
    // Blanks are collapsed after the filter, as a dropped character can leave two side by side.
    name = name.simplified();
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    const QString stem = name.isEmpty() ? word(cover) : name + QStringLiteral(" - ") + word(cover);
    // The whole stem is checked too, since acceptable characters can still form a refused name.
    return GFileSystem::isValidFileOrFolderName(stem) ? stem : word(cover);
}

} // namespace GDocumentNames
