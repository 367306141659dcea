#pragma once

#include "model/careerdata/CareerLogLayout.h"
#include "core/GVariant.h"

#include <QString>
#include <functional>
#include <memory>

class CMemoMap;
class CString;
class CStringList;

// The career log of one user: an ISIS master file holding one record (number 1),
// kept on three shelves (CareerLogShelf). Field contents are stored escaped
// (the ISIS escape, the markup escape, CR LF as "\par ") and decoded on reading
// into the line-break representation the caller asks for (ECrLfRepresentation).
// Only Commit writes the file, and only shelf 0.
class CVelmIsisDB : public virtual IObject {
public:
    CVelmIsisDB();
    ~CVelmIsisDB() override;
    CVelmIsisDB(const CVelmIsisDB&) = delete;
    CVelmIsisDB& operator=(const CVelmIsisDB&) = delete;

    // Writes the record of shelf 0 into the master file; False (reported, the file
    // keeping the record as it was) when it could not be written.
    bool Commit();
    // Commit for a page of the wizard: a run stopped while it writes is told at
    // the next open, naming the page, when the log does not hold what it wrote.
    bool commitPage(const QString& title);
    // Why the last Commit failed, in the person's words; "" after one that worked.
    QString CommitFailure() const { return m_commitFailure; }
    // Puts the record as the file holds it back on shelf 0, dropping changes not written.
    bool Revert();
    // Appends every occurrence of a field to the same field on another shelf.
    void copyField(int FieldTag, int FromShelf, int ToShelf);
    void copyShelf(int FromShelf, int ToShelf);
    // Appends one occurrence, as stored, to the same field on another shelf.
    void copyFieldOcc(int FieldTag, int Occ, int FromShelf, int ToShelf);
    // copyField from shelf 0 to shelf 1.
    void copyFieldToTemp(int FieldTag);
    // Opens the master file (".mst" optional), or creates it when it is missing.
    // Opening an existing file backs it up first ("backup.mst", "backup.xrf").
    bool Create(const QString& Path);
    // A log that could not be read and is kept as it is (the person said no to a
    // new one, or it could not be kept aside): nothing is written into it (Commit
    // fails, saying so).
    bool keptDamaged() const { return m_keptDamaged; }
    // True when the log can take what a person is about to type: always, but for
    // a log kept damaged, where the person is told so and asked again whether to
    // start a new one (no by default); a yes keeps the damaged files aside and
    // opens a new, empty log.
    bool readyToWrite();
    // One print format over a shelf, decoded, without doubled punctuation.
    QString format(const QString& FormatSpec, int Shelf, bool fDecodeRTFChars, int eDecodeCrLf);
    // The same without the doubled-punctuation clean-up, for a format whose own
    // literal holds an ellipsis.
    QString formatAsIs(const QString& FormatSpec, int Shelf, bool fDecodeRTFChars, int eDecodeCrLf);
    // The joined outputs of the pieces; each piece's output is cached until the
    // next change of any shelf.
    QString formatBigSpec(const CStringList& FormatSpecs, int Shelf, bool fDecodeRTFChars,
                          int eDecodeCrLf);
    // The first occurrence, decoded; empty when absent.
    std::shared_ptr<CString> getField(int FieldTag, int Shelf, int DecodeCrLf);
    // Every non-empty occurrence, decoded.
    std::shared_ptr<CStringList> getFields(int FieldTag, int Shelf, int DecodeCrLf);
    // Every non-empty occurrence as stored. Failures reach the caller.
    std::shared_ptr<CStringList> getRawFields(int FieldTag, int Shelf);
    // Replaces the master file at MstPath by a new one and puts the first record
    // of the ISO 2709 file on shelf 0 (sorted by tag); the caller commits.
    void loadFromIso(const QString& IsoPath, const QString& MstPath);
    // Binds the file with a new record on shelf 0; True when it holds exactly one record.
    bool load(const QString& Path);
    // The field becomes one occurrence holding the content; an empty content clears it.
    void setField(const CString& Content, int FieldTag, int Shelf);
    void setField(const QString& Content, int FieldTag, int Shelf);
    // Appends the non-empty items in one update, after deleting the field when Overwrite.
    QVariant setFields(const CStringList& Contents, int FieldTag, bool Overwrite, int Shelf);
    void zapAll();
    void zapField(int FieldTag, int Shelf);
    void zapShelf(int Shelf);
    // The stored record as ISO 2709 text (commits first).
    QString AsIso();
    // The shelf's record as dump text, after sorting it by tag.
    QString dump(int Shelf);
    // True when the stored record holds no field but job-search flags and runtime fields.
    bool IsEmpty();
    QString updateChar() const;
    int getNumOccs(int FieldTag, int Shelf);
    // Adds to the working shelf the sorted, grouped and literal fields that
    // document output reads, in one record update. Callers empty and fill the
    // shelf first; the one-step résumé hides grades below 60 %.
    void addRuntimeFields(bool fHideLowGrades);
    // Appends "^kCONCEAL_DATES" to each occurrence whose subfield letter is not a
    // recent year. Nothing in the program calls it.
    static void addHideDateFlag(CStringList& list, const QString& letter);
    // True when the text is a number and this year minus it is at most 4.
    static bool IsRecent(const QString& text);

    int hIsisApp() const { return m_app; }
    int hSpace() const { return m_space; }

private:
    QString formatted(const QString& FormatSpec, int Shelf, bool fDecodeRTFChars, int eDecodeCrLf);
    void zapCache();
    QString encode(const QString& text) const;
    // encode, then every line break (CR LF, or a CR or LF alone) as "\par ".
    QString storedForm(const QString& text) const;
    QString decode(const QString& text, int representation, bool undoRtf) const;
    bool addToShelf(const QString& text, int shelf);
    QString toRecDumpFormat(const QString& text, int tag) const;
    bool isVelmIsisDb();
    // Reads occurrence occ into the buffer: its length, 0 for absent or empty;
    // other library failures are raised.
    int readOccurrence(int tag, int shelf, int occ);
    void backupFiles(const QString& name);
    static bool opensAndReads(const QString& name);
    void ensureJobSearchSituation();
    void readRetiredValues();
    void makeWorkShelves();

    int m_app = 0;
    int m_space = 0;
    QString m_buffer; // the read buffer shared by every read
    bool m_changed = false;
    QString m_masterFile; // without ".mst"
    QString m_commitFailure;
    bool m_keptDamaged = false;
    std::unique_ptr<CMemoMap> m_pieceCache;
};

// Only for tests: sees every field-update text a database sends, with its shelf.
namespace CVelmIsisDBTesting {
void setUpdateSpy(std::function<void(int shelf, const QString& commands)> spy);
}

// The ISIS library's failure as the career-log database raises it: the result's
// absolute value as number, "<routine> returned <result>" as description.
namespace CVelmIsisDBErrors {
[[noreturn]] void raiseLibrary(const char* routine, int result);
}
