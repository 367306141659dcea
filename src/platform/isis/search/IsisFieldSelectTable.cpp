/*
 * Turns records into index keys by rules read from text. parse() compiles each rule's format once;
 * extract() then runs the compiled programs over a record, cuts their output into lines or words,
 * and appends a link for each key. Each link carries the record number, the rule's id, the
 * occurrence the text came from and a running count. Stop words are set separately and affect
 * technique 4 only.
 */
#include "platform/isis/search/IsisFieldSelectTable.h"

#include "platform/isis/IsisRecord.h"
#include "platform/isis/pft/IsisFormatProgram.h"
#include "platform/isis/pft/IsisUpperCase.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// The occurrence a key's text [start, end) came from, for keys taken in
// order: the marks before the key are passed once, so each lookup costs no
// rescan from the first mark. 1 when the text came from literals.
class OccurrenceFinder {
public:
    // The marks are held by reference and must stay unchanged while the finder is used; their
    // order is checked once, here.
    explicit OccurrenceFinder(const std::vector<IsisFormatMark>& marks)
        : m_marks(marks),
          m_ordered(std::is_sorted(marks.begin(), marks.end(),
                                   [](const IsisFormatMark& a, const IsisFormatMark& b) { return a.start < b.start; }))
    {
    }
    int at(int start, int end)
    {
        // Without order no mark can be passed for good, so each call scans them all and takes the
        // first that overlaps.
        if (!m_ordered) {
            for (const IsisFormatMark& m : m_marks)
                if (m.start < end && start < m.end)
                    return m.occ;
            return 1;
        }
        // A mark ending at or before this start cannot overlap a later key either, provided starts
        // never go down between calls.
        while (m_next < m_marks.size() && m_marks[m_next].end <= start)
            ++m_next;
        // Looks ahead without moving m_next, as the next key may lie in the same mark. With marks
        // [0,5) of occurrence 1 and [6,11) of occurrence 2, key [6,11) passes the first and
        // returns 2.
        for (size_t k = m_next; k < m_marks.size() && m_marks[k].start < end; ++k)
            if (start < m_marks[k].end)
                return m_marks[k].occ;
        return 1;
    }

private:
    const std::vector<IsisFormatMark>& m_marks;
    bool m_ordered;
    size_t m_next = 0;
};

} // namespace

bool IsisFieldSelectTable::parse(const QString& text, QString* error)
{
    // "24 4 v24" gives id 24, technique 4 and format "v24"; the format may itself contain spaces.
    static const QRegularExpression lineForm(QStringLiteral("^\\s*(\\d+)\\s+(\\d+)\\s+(.*\\S)\\s*$"));
    // Gathered apart from m_lines, so a failure on a late row leaves the current rules as they
    // were.
    std::vector<Line> lines;
    const QStringList rows = text.split(QLatin1Char('\n'));
    for (int i = 0; i < rows.size(); ++i) {
        const QString row = rows[i].trimmed();
        if (row.isEmpty())
            continue;
        // Blank rows are counted too, so the number matches the row in the text.
        auto fail = [&](const QString& why) {
            if (error)
                *error = QStringLiteral("field select table, line %1: %2").arg(i + 1).arg(why);
            return false;
        };
        const auto m = lineForm.match(row);
        if (!m.hasMatch())
            return fail(QStringLiteral("expected \"id technique format\""));
        Line line;
        bool ok = false;
        line.id = m.captured(1).toInt(&ok);
        // The digits may be too many for an int; ok is then false.
        if (!ok || line.id < 1 || line.id > 65535)
            return fail(QStringLiteral("the id must be 1 to 65535"));
        line.technique = m.captured(2).toInt(&ok);
        if (!ok || (line.technique != 0 && line.technique != 4))
            return fail(QStringLiteral("technique %1 is not supported (0 and 4 are)").arg(m.captured(2)));
        line.format = m.captured(3);
        line.program = IsisFormatProgram::compile(line.format);
        if (!line.program->ok())
            return fail(line.program->errorMessage());
        lines.push_back(std::move(line));
    }
    m_lines = std::move(lines);
    // Kept whole because the inverted file stores this text in its header and parses it again on
    // opening.
    m_text = text;
    return true;
}

void IsisFieldSelectTable::setStopWords(const QString& text)
{
    m_stopWordsText = text;
    m_stopWords.clear();
    m_longestStopWord = 0;
    for (const QString& w : text.split(QLatin1Char('\n'))) {
        const QString word = w.trimmed();
        if (!word.isEmpty()) {
            // Stored in the same form as the keys, so extract() can compare them directly.
            m_stopWords.insert(IsisUpperCase::apply(word));
            // The length before folding will do, since upper-casing keeps it.
            m_longestStopWord = std::max(m_longestStopWord, word.size());
        }
    }
}

int IsisFieldSelectTable::extract(const IsisRecord& record, std::vector<IsisLink>& out,
                                  const IsisFormatDatabase* database) const
{
    if (record.status != 0)
        return 0;
    int result = 0;
    QString text;
    std::vector<IsisFormatMark> marks;
    for (const Line& line : m_lines) {
        const int code = line.program->run(record, text, {}, database, &marks);
        if (code != 0) {
            if (result == 0)
                result = code;
            continue;
        }
        // Starts afresh for each rule and is indexed by the occurrence number itself.
        std::vector<int> counts; // keys so far, per occurrence
        OccurrenceFinder occurrences(marks);
        auto addKey = [&](int start, int end) {
            const QString key = IsisUpperCase::apply(QStringView(text).mid(start, end - start));
            const int occ = occurrences.at(start, end);
            if (size_t(occ) >= counts.size())
                counts.resize(size_t(occ) + 1, 0);
            // Counted before the stop word test, so a dropped word still takes its place: in "the
            // red house" with THE as a stop word, RED gets 2 and HOUSE 3.
            const int cnt = ++counts[size_t(occ)];
            // The length test comes first to spare long keys the hash look-up.
            if (line.technique == 4 && key.size() <= m_longestStopWord && m_stopWords.contains(key))
                return;
            out.push_back(IsisLink{key, IsisPosting{record.mfn, line.id, occ, cnt}});
        };
        const int n = int(text.size());
        if (line.technique == 0) {
            int start = 0;
            // The bound includes n, so empty output makes one pass that adds no key; after the
            // last line start becomes n + 1 and the loop ends.
            while (start <= n) {
                int end = int(text.indexOf(u'\n', start));
                if (end < 0)
                    end = n;
                int a = start;
                int b = end;
                while (a < b && text.at(a).isSpace())
                    ++a;
                while (b > a && text.at(b - 1).isSpace())
                    --b;
                if (b > a)
                    addKey(a, b);
                start = end + 1;
            }
        } else {
            // Anything but a letter or digit separates words: "AB-12" gives AB and 12.
            for (int i = 0; i < n;) {
                if (!text.at(i).isLetterOrNumber()) {
                    ++i;
                    continue;
                }
                int j = i;
                while (j < n && text.at(j).isLetterOrNumber())
                    ++j;
                addKey(i, j);
                i = j;
            }
        }
    }
    return result;
}
