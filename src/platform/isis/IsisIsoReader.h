#pragma once

#include <QByteArray>
#include <QString>

struct IsisRecord;

// Reads the records of an ISO 2709 file one after another (see IsisIsoWriter).
// Lengths come from the leader and directory; the line break after every 80
// bytes is passed over. Damaged input gives IsoCorrupt, never a hang.
class IsisIsoReader {
public:
    explicit IsisIsoReader(const QString& path) : m_path(path) {}

    // Loads the file: Ok or NoIsoFile.
    int open();
    // The next record's fields (mfn 0, status 0): Ok, IsoEnd or IsoCorrupt
    // (after which every call gives IsoCorrupt).
    int next(IsisRecord& out);

    // Decodes the record at pos of `bytes`, moving pos past it.
    static int decode(const QByteArray& bytes, qsizetype& pos, IsisRecord& out);

private:
    QString m_path;
    QByteArray m_bytes;
    qsizetype m_pos = 0;
    bool m_broken = false;
};
