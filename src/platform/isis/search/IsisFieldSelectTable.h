#pragma once

#include "platform/isis/search/IsisPosting.h"

#include <QSet>
#include <QString>
#include <memory>
#include <vector>

struct IsisRecord;
class IsisFormatProgram;
class IsisFormatDatabase;

// A field select table: one line per key rule, "id technique format". The
// format runs over a record; technique 0 makes a key of each output line,
// technique 4 a key of each word (runs of letters and digits) that is not a
// stop word. Keys are upper-cased the ISIS way; the id becomes the postings'
// tag.
class IsisFieldSelectTable {
public:
    struct Line {
        int id = 0;
        int technique = 0;
        QString format;
        std::shared_ptr<IsisFormatProgram> program;
    };

    // Replaces the lines; false (and the table unchanged) when a line is not
    // "id technique format", names another technique or its format does not
    // compile; error then says which line and why.
    bool parse(const QString& text, QString* error = nullptr);
    // One stop word per line; letter case and accents do not matter.
    void setStopWords(const QString& text);

    const QString& text() const { return m_text; }
    const QString& stopWordsText() const { return m_stopWordsText; }
    const std::vector<Line>& lines() const { return m_lines; }
    bool isEmpty() const { return m_lines.empty(); }

    // Appends the keys of a record (none for a deleted one). 0, or the code of
    // the first format that failed to run (the keys of the others are kept).
    int extract(const IsisRecord& record, std::vector<IsisLink>& out,
                const IsisFormatDatabase* database = nullptr) const;

private:
    QString m_text;
    QString m_stopWordsText;
    std::vector<Line> m_lines;
    QSet<QString> m_stopWords;
    qsizetype m_longestStopWord = 0; // longer words need no look-up
};
