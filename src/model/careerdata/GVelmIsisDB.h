#pragma once

#include <QString>
#include <memory>

class CVelmIsisDB;

// The career-log databases of the run, one per master file, and the line-break
// representations of read text.
namespace GVelmIsisDB {

// The database of the master file the path names (".mst" optional, relative
// paths taken from the current folder). The first request opens it; the same
// file always gets the same instance, however it is named.
std::shared_ptr<CVelmIsisDB> Factory(const QString& path);
// The line breaks of representation `from` written as those of `to`
// (ECrLfRepresentation); `to` 4 leaves the text unchanged.
QString translateCrLf(const QString& text, int from, int to);
// 0 CR LF, 1 "\par ", 2 "<br>", 3 " ", any other "".
QString CrLfRepr(int n);
// The key under which the factory keeps a path's instance.
QString canonicalPath(const QString& path);

} // namespace GVelmIsisDB
