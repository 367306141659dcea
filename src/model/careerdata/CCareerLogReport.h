#pragma once

#include <QString>

class CVelmIsisDB;

// The career-log page: the page template with its "$" placeholders filled from the
// string table and from print formats run over a working copy of the career log.
namespace CCareerLogReport {

// Fills the template over the record of shelf 0 (shelf 1 is used and emptied). Only the
// shown fields are copied to shelf 1, each stored text decoded and escaped whole before the
// formats put any markup around it, so it shows as written and never adds a tag, an
// attribute or a link; the web page becomes a link only as a web address. Placeholders are
// replaced in one pass over the template, so a "$" word inside a stored text stays as written.
// The personal-data section (between "<!--PersonalData-->" and "<!--/PersonalData-->") is
// shown only for an edition that has a page editing those fields.
QString fill(const QString& pageTemplate, CVelmIsisDB& db, bool withPersonalData = false);

// The built-in formats.
QString simpleListFormat(int tag);
QString skillsFormat();

} // namespace CCareerLogReport
