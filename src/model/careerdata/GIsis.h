#pragma once

#include <QString>
#include <QList>
#include <QStringList>
#include <memory>

class CMemoMap;
class CStringList;

// The routines between the ISIS library and the rest of the system: reading a
// record found by a search, the two characters user text never holds, the ISIS
// escape of stored text and the field routines over any space and shelf.
namespace GIsis {

// The buffer size of every single-occurrence read.
constexpr int OccurrenceBuffer = 8192;

// Searches with the query and reads the first hit onto the shelf: 0 done,
// -1 the search failed, -2 no hits, -3 the record was not read.
int isisGetReg(int hIsisApp, int hSpace, int shelf, const QString& query);
// A print format kept in the string table, as it stands (not trimmed).
QString rcFormat(int id);
// The library shows no splash window here; kept for its callers.
void isisRemoveSplash();

// "§", the delimiter of field-update commands.
QString updateChar();
// The chunk size with which long field lists are sent.
int MaxUpdateChars();
// "^" and "§".
QStringList ForbiddenChars();
QString removeForbiddenChars(const QString& text);
bool hasForbiddenChars(const QString& text);
// The characters of the ISIS escape ("#", "<", ">", "'", "|", the double quote)
// and, in parallel, the codes that stand for them (30 down to 25).
QStringList evilChars();
QList<int> evilCodes();
// The ISIS escape of stored text and its reverse.
QString encodeEvilChars(const QString& text);
QString decodeEvilChars(const QString& text);

// Field routines; library results are passed on, not raised.
QString getOcc(int hSpace, int tag, int occurrence, int shelf);
bool isFieldPresent(int hSpace, int shelf, int tag);
bool IsFieldEmpty(int hSpace, int shelf, int tag);
std::shared_ptr<CStringList> loadFieldToStringList(int hSpace, int shelf, int tag);
int loadStringListToField(int hSpace, int shelf, int tag, const CStringList& list);
int addStringListToField(int hSpace, int shelf, int tag, const CStringList& list);
int addStringListInChunks(int hSpace, int shelf, int tag, const CStringList& list);
int saveInField(int hSpace, int shelf, int tag, const QString& text);
int addDataToRecord(int hSpace, int shelf, const QString& text, int tag);
int IsisRecFieldCopy(int hSpace, int shelf, int tag, int hSpace2, int shelf2, int tag2);
int dumpToClipboard(int hSpace, int shelf);
// Rebuilds the space's inverted file from its master file.
int isisFullInv(int hSpace);
// Runs a print format piece by piece (cut at "{" and "}") over a copy of the
// shelf's record in a temporary space; each piece's output is cached in memo.
QString formatBigSpec(const QString& format, int hIsisApp, int hSpace, int shelf, CMemoMap& memo,
                      int shelfSize);

} // namespace GIsis
