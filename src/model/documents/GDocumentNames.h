#pragma once

#include <QString>

// What the files made of a résumé or a cover letter are called: the title a
// PDF carries and the names of the files a person sends or keeps.
namespace GDocumentNames {

// "Currículo de Lucía Ferrer Gil", "Carta de presentación de …"; the
// document's word alone without a name.
QString title(bool cover, const QString& person);
// "<owner> - Currículo", "<owner> - Carta de presentación", without an
// extension; the owner (a person, a dispatch) with the characters a file name
// cannot hold left out, and the document's word alone when nothing of it can
// name a file.
QString fileStem(const QString& owner, bool cover);

} // namespace GDocumentNames
