#pragma once

#include <QString>
#include <memory>

class CDemoUser;
class CDemoUsers;
class CVelmIsisDB;

// The sample users of the developer tools and their career logs.
namespace GDemo {

std::shared_ptr<CDemoUser> makeDemoUser(const QString& sPathToMst, const QString& sReport, const QString& sName);
// The sample user of a key from 784 to 787: its name (strings 40200 to 40203), the
// path of its master file (strings 40210 to 40213) and its rich-label text
// (HYPERLABEL_CAPTIONS of the key).
std::shared_ptr<CDemoUser> makeDemoUser(int key);
// The four sample users, keyed "784" to "787".
std::shared_ptr<CDemoUsers> makeDemoUsers();

// The master file of a sample user's career log (absolute, without ".mst").
QString masterFilePath(const CDemoUser& user);
// A career log written as text (one line per occurrence: tag, a tab, the text,
// "\n" for a line break inside it; "#" starts a comment line) put on the stored
// shelf, each field given replacing what was there. Not committed.
void loadCareerLogText(CVelmIsisDB& db, const QString& text);
// Writes the career log of every sample user whose master file is not there yet
// from the text kept in the resources (DEMO key). A career log that is there,
// perhaps edited, stays as it is. The number of career logs written.
int installCareerLogs(const CDemoUsers& users);

} // namespace GDemo
