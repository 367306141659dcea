#pragma once

#include <QByteArray>
#include <QString>

struct IsisRecord;

// Writes records to an ISO 2709 file as ISIS does: 24-character leader,
// 12-character directory entries (wider when a field needs it, as the leader
// then says), "#" terminators, lines of 80 bytes; field data UTF-8.
class IsisIsoWriter {
public:
    explicit IsisIsoWriter(const QString& path) : m_path(path) {}

    // Creates the file empty: Ok or IoError.
    int create();
    // Appends one record: Ok, IoError, or IsoTooLarge for a tag above 999 or a
    // record beyond 99,999 bytes (nothing is written then).
    int append(const IsisRecord& record);

    // The record as ISO 2709 bytes with its line breaks: Ok or IsoTooLarge.
    static int encode(const IsisRecord& record, QByteArray& out);

private:
    QString m_path;
};
