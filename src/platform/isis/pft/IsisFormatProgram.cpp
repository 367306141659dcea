/*
 * Compiles a print format once into a list of items and runs it over records by one of two routes.
 * Compiling either stores the items and decides whether they are plain, or stores an error code
 * with its place in the source. A run answers with that error first, takes the direct route for a
 * plain format, and hands the rest to a new interpreter. A plain run that passes the output limit
 * is thrown away and repeated by the interpreter, which supplies the code and message, so both
 * routes have to agree on text and marks.
 */
#include "platform/isis/pft/IsisFormatProgram.h"

#include "platform/isis/IsisRecord.h"
#include "platform/isis/pft/IsisPftParser.h"

#include <algorithm>

namespace {

// Text affixes need no more than an append; a spacing affix qualifies only as one of the two
// breaks that lineBreak() can write.
bool plainAffix(const IsisPftAffix& a)
{
    return a.kind != IsisPftAffix::Spacing || a.spacing == IsisPftItemKind::NewLine
           || a.spacing == IsisPftItemKind::Hash;
}

// Formats of literals, field selectors (with literals and line breaks about
// them) and line breaks only, as field select tables and simple displays
// have them: they run without the interpreter, with the same output.
bool isPlain(const IsisPftItems& items)
{
    // Mode and Group items are among those refused, so runPlain() can take proof mode and "no
    // current repetition" for granted. A single refused item or affix sends the whole format to
    // the interpreter.
    return std::all_of(items.begin(), items.end(), [](const IsisPftItem& it) {
        switch (it.kind) {
        case IsisPftItemKind::Literal:
        case IsisPftItemKind::NewLine:
        case IsisPftItemKind::Hash:
            return true;
        case IsisPftItemKind::Field:
            return std::all_of(it.prefix.begin(), it.prefix.end(), plainAffix)
                   && std::all_of(it.suffix.begin(), it.suffix.end(), plainAffix);
        default:
            return false;
        }
    });
}

const QString kLineBreak = QStringLiteral("\r\n");

void lineBreak(IsisPftItemKind kind, QString& out)
{
    // Hash breaks unconditionally, NewLine only when the current line has text. After "a\r\n" a
    // NewLine adds nothing, while a Hash adds an empty line.
    if (kind == IsisPftItemKind::Hash || (!out.isEmpty() && !out.endsWith(u'\n')))
        out += kLineBreak;
}

// Subfield `code` of a field (letter case aside), as the interpreter takes it.
QStringView subfieldOf(QStringView raw, QChar code)
{
    auto fold = [](char16_t u) { return (u >= 'A' && u <= 'Z') ? char16_t(u + 32) : u; };
    const char16_t wanted = fold(code.unicode());
    const qsizetype n = raw.size();
    // The first matching subfield wins, and a "^" at the very end has no code and ends the search.
    // For code B in "^aRio^bNiteroi" the second "^" is at 5, so the value runs from 7 to the end:
    // "Niteroi".
    for (qsizetype i = raw.indexOf(u'^'); i >= 0 && i + 1 < n; i = raw.indexOf(u'^', i + 1)) {
        if (fold(raw.at(i + 1).unicode()) != wanted)
            continue;
        const qsizetype start = i + 2;
        qsizetype end = raw.indexOf(u'^', start);
        return raw.mid(start, (end < 0 ? n : end) - start);
    }
    return {};
}

// What a plain format outputs, in proof mode outside any group. False when
// the output outgrows the limit (the interpreter then says so).
bool runPlain(const IsisPftItems& items, const IsisRecord& record, QString& out, qint64 limit,
              std::vector<IsisFormatMark>* marks)
{
    // The views point into the record's own text, so nothing is copied before output. The two
    // vectors run in parallel: occs[i] is the occurrence number that values[i] came from.
    std::vector<QStringView> values;
    std::vector<int> occs;
    for (const IsisPftItem& it : items) {
        if (it.kind == IsisPftItemKind::Literal) {
            out += it.text;
        } else if (it.kind != IsisPftItemKind::Field) {
            lineBreak(it.kind, out);
        } else {
            const IsisPftField& f = it.field;
            // Counted before the range is resolved, because Last stands for this number. With 3
            // occurrences, a range from 2 to Last becomes 2..3.
            int n = 0;
            for (const IsisField& field : record.fields)
                n += field.tag == f.tag;
            int from = 1, to = n;
            if (f.hasRange) {
                from = f.from == IsisPftField::Last ? n : f.from;
                to = f.to == IsisPftField::Last ? n : std::min(f.to, n);
            }
            from = std::max(from, 1);
            values.clear();
            occs.clear();
            int occ = 0;
            for (const IsisField& field : record.fields) {
                // The tag test has to come first: the short circuit keeps occ counting only this
                // field's occurrences.
                if (field.tag != f.tag || ++occ < from)
                    continue;
                if (occ > to)
                    break;
                QStringView v = f.subfield.isNull() ? QStringView(field.data) : subfieldOf(field.data, f.subfield);
                // An offset at or past the end gives an empty view, and the length is cut to what
                // is left; a negative length means up to the end.
                if (f.offset > 0 || f.length >= 0)
                    v = f.offset >= v.size() ? QStringView() : v.mid(f.offset, f.length < 0 ? -1 : std::min<qsizetype>(f.length, v.size() - f.offset));
                if (!v.isEmpty()) {
                    values.push_back(v);
                    occs.push_back(occ);
                }
            }
            const size_t count = values.size();
            for (size_t i = 0; i < count; ++i) {
                const bool first = i == 0, last = i + 1 == count;
                for (const IsisPftAffix& a : it.prefix) {
                    // A repeatable affix goes with every value, except that "plus" leaves it out
                    // before the first (for a suffix, after the last); other affixes appear once.
                    // A repeatable "; " prefix with plus turns a, b, c into "a; b; c".
                    if (a.kind == IsisPftAffix::Repeatable ? !(a.plus && first) : first) {
                        if (a.kind == IsisPftAffix::Spacing)
                            lineBreak(a.spacing, out);
                        else
                            out += a.text;
                    }
                }
                const int start = int(out.size());
                out += values[i];
                if (marks)
                    marks->push_back(IsisFormatMark{start, int(out.size()), occs[i]});
                for (const IsisPftAffix& a : it.suffix) {
                    if (a.kind == IsisPftAffix::Repeatable ? !(a.plus && last) : last) {
                        if (a.kind == IsisPftAffix::Spacing)
                            lineBreak(a.spacing, out);
                        else
                            out += a.text;
                    }
                }
            }
        }
        // Testing after a whole item is enough, since no plain item shortens the text: once over
        // the limit it stays over.
        if (out.size() > limit)
            return false;
    }
    return true;
}

} // namespace

std::shared_ptr<IsisFormatProgram> IsisFormatProgram::compile(const QString& source)
{
    auto program = std::make_shared<IsisFormatProgram>();
    program->m_source = source;
    IsisPftParser parser;
    if (parser.parse(source, program->m_items)) {
        program->m_plain = isPlain(program->m_items);
        return program;
    }
    // The clamp keeps the scan below inside the source, also when the error lies at its end.
    const int pos = std::clamp(parser.errorPos(), 0, int(source.size()));
    int line = 1;
    int lineStart = 0;
    for (int i = 0; i < pos; ++i) {
        if (source.at(i) == u'\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    program->m_code = IsisCode::FormatSyntax;
    program->m_errorPos = pos + 1;
    program->m_errorLine = line;
    program->m_errorColumn = pos - lineStart + 1;
    program->m_errorMessage = QStringLiteral("print format error at position %1 (line %2, column %3): %4")
                                  .arg(pos + 1)
                                  .arg(line)
                                  .arg(program->m_errorColumn)
                                  .arg(parser.errorMessage());
    return program;
}

int IsisFormatProgram::run(const IsisRecord& record, QString& output, const IsisFormatLimits& limits,
                           const IsisFormatDatabase* database, std::vector<IsisFormatMark>* marks,
                           QString* message) const
{
    output.clear();
    if (m_code != 0) {
        if (message)
            *message = m_errorMessage;
        return m_code;
    }
    if (m_plain) {
        if (marks)
            marks->clear();
        if (runPlain(m_items, record, output, limits.outputChars, marks))
            return 0;
        output.clear();
    }
    // The interpreter starts from empty output and empty marks, so nothing of an abandoned plain
    // run remains.
    IsisPftInterpreter interpreter(limits, database, marks);
    const IsisPftInterpreter::Result r = interpreter.run(m_items, record, output);
    if (message)
        *message = interpreter.errorMessage();
    switch (r) {
    case IsisPftInterpreter::Ok: return 0;
    case IsisPftInterpreter::StepLimit: return IsisCode::FormatStepLimit;
    case IsisPftInterpreter::OutputLimit: return IsisCode::FormatOutputLimit;
    }
    return 0;
}
