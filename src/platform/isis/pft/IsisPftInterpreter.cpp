/*
 * Runs a parsed print format over one record by walking its items and expressions recursively.
 * Items append to the text they are handed, while expressions are evaluated to a boolean, number
 * or string, and string expressions may run nested items into a text of their own. All of it
 * shares the current record view, the group repetition, the output mode and the step counter, so
 * code that changes the view or repetition for a nested part must put it back. Exceeding a limit
 * throws RunStop from any depth, and run() turns that into a result with empty output.
 */
#include "platform/isis/pft/IsisPftInterpreter.h"

#include "platform/isis/IsisRecord.h"
#include "platform/isis/pft/IsisFormatDatabase.h"
#include "platform/isis/pft/IsisUpperCase.h"

#include <algorithm>
#include <cmath>

namespace {

// Thrown by step() and checkSize() and caught in run(), so the evaluators in between need no error
// returns.
struct RunStop {
    IsisPftInterpreter::Result result;
    QString message;
};

const QString kIsisPftInterpreterLineBreak = QStringLiteral("\r\n");

// Subfield codes are ASCII letters or digits; letter case does not count.
char16_t foldCode(char16_t u)
{
    return (u >= 'A' && u <= 'Z') ? char16_t(u + 32) : u;
}

// A subfield ends at the next "^" whatever follows it, and the first match wins. "^aX^aY" gives
// "X" for code a.
QString subfieldOf(const QString& raw, QChar code)
{
    const char16_t wanted = foldCode(code.unicode());
    const qsizetype n = raw.size();
    for (qsizetype i = raw.indexOf(u'^'); i >= 0 && i + 1 < n; i = raw.indexOf(u'^', i + 1)) {
        if (foldCode(raw.at(i + 1).unicode()) != wanted)
            continue;
        const qsizetype start = i + 2;
        qsizetype end = raw.indexOf(u'^', start);
        if (end < 0)
            end = n;
        return raw.mid(start, end - start);
    }
    return QString();
}

// Heading form: subfield delimiters become punctuation, "<a=b>" shows b, "<a>" shows a.
QString headingForm(const QString& raw)
{
    QString out;
    out.reserve(raw.size());
    const qsizetype n = raw.size();
    qsizetype nextClose = -1; // the first ">" after the last "<" looked at; n: none left
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = raw.at(i);
        if (c == u'^' && i + 1 < n) {
            const char16_t code = foldCode(raw.at(i + 1).unicode());
            // Nothing is written while the output is empty, so a leading delimiter leaves no
            // punctuation: "^aSmith^bJohn" becomes "Smith, John", and "^aX^aY" becomes "X; Y".
            if (!out.isEmpty())
                out += code == 'a' ? QStringLiteral("; ")
                     : (code >= 'b' && code <= 'i') ? QStringLiteral(", ")
                                                    : QStringLiteral(". ");
            ++i;
            continue;
        }
        if (c == u'<') {
            // Searched again only once passed, so many "<" cost no rescans.
            if (nextClose >= 0 && nextClose <= i)
                nextClose = -1;
            if (nextClose < 0) {
                nextClose = raw.indexOf(u'>', i + 1);
                if (nextClose < 0)
                    nextClose = n;
            }
            // Without a closing ">" only the "<" itself is dropped and the text after it is kept.
            const qsizetype close = nextClose < n ? nextClose : -1;
            if (close > i) {
                const QString inner = raw.mid(i + 1, close - i - 1);
                const qsizetype eq = inner.indexOf(u'=');
                out += eq >= 0 ? inner.mid(eq + 1) : inner;
                i = close;
            }
            continue;
        }
        if (c == u'>')
            continue;
        out += c;
    }
    return out;
}

// The first number written in the text (sign, digits, decimals, exponent); 0 when none.
double leadingNumber(const QString& text)
{
    // Tries each position until one starts a number, then takes the longest number there. "vol.
    // -12.5e2x" gives -1250, and "3-4" gives 3.
    const qsizetype n = text.size();
    auto digit = [&](qsizetype i) { return i < n && text.at(i).unicode() >= '0' && text.at(i).unicode() <= '9'; };
    for (qsizetype i = 0; i < n; ++i) {
        qsizetype j = i;
        if (text.at(j) == u'-' || text.at(j) == u'+')
            ++j;
        // A sign or point counts only when a digit follows, so punctuation before the number is
        // passed over.
        if (!(digit(j) || (j < n && text.at(j) == u'.' && digit(j + 1))))
            continue;
        while (digit(j))
            ++j;
        if (j < n && text.at(j) == u'.' && digit(j + 1)) {
            ++j;
            while (digit(j))
                ++j;
        }
        if (j < n && (text.at(j) == u'e' || text.at(j) == u'E')) {
            qsizetype k = j + 1;
            if (k < n && (text.at(k) == u'-' || text.at(k) == u'+'))
                ++k;
            // The exponent is taken only when it has digits; in "12em" the number stays 12.
            if (digit(k)) {
                while (digit(k))
                    ++k;
                j = k;
            }
        }
        const double v = text.mid(i, j - i).toDouble();
        return std::isfinite(v) ? v : 0;
    }
    return 0;
}

int toInt(double v)
{
    // Saturates at two thousand million either way, which fits an int, because converting a double
    // outside the int range is undefined. The fraction is cut towards zero: -2.7 gives -2.
    if (!std::isfinite(v))
        return 0;
    if (v > 2e9)
        return 2000000000;
    if (v < -2e9)
        return -2000000000;
    return int(std::trunc(v));
}

QString numberText(double x, int width, int decimals)
{
    // Negative decimals mean that none were asked for: whole numbers then print without a point,
    // others with up to 15 significant digits. The width only pads on the left and never cuts, so
    // 3.14159 with width 8 and 2 decimals is "3.14" after four spaces.
    if (!std::isfinite(x))
        x = 0;
    QString s;
    if (decimals >= 0)
        s = QString::number(x, 'f', std::clamp(decimals, 0, 15));
    else if (std::fabs(x) < 1e15 && x == std::trunc(x))
        s = QString::number(qlonglong(x));
    else
        s = QString::number(x, 'g', 15);
    return width > s.size() ? s.rightJustified(std::min(width, 1000)) : s;
}

} // namespace

// Indexes the fields as (tag, position) pairs. Sorting by both keeps a tag's occurrences together
// and in record order: tags 20, 10, 20 become (10,1), (20,0), (20,2). The view keeps a pointer to
// the record, which must outlive its use.
void IsisPftInterpreter::RecordView::build(const IsisRecord& r)
{
    record = &r;
    index.clear();
    index.reserve(r.fields.size());
    for (size_t i = 0; i < r.fields.size(); ++i)
        index.emplace_back(r.fields[i].tag, int(i));
    std::sort(index.begin(), index.end());
}

int IsisPftInterpreter::RecordView::count(int tag) const
{
    // The comparison looks at tags alone, so the 0 in the searched pair plays no part.
    auto range = std::equal_range(index.begin(), index.end(), std::pair<int, int>(tag, 0),
                                  [](const auto& a, const auto& b) { return a.first < b.first; });
    return int(range.second - range.first);
}

const QString* IsisPftInterpreter::RecordView::occurrence(int tag, int occ) const
{
    // Positions start at 0, so (tag, 0) sorts no later than the tag's first entry. Occurrence occ
    // lies occ - 1 entries further, and the tag is tested again at the end because that step may
    // land on the next tag.
    auto it = std::lower_bound(index.begin(), index.end(), std::pair<int, int>(tag, 0));
    if (occ < 1 || it + (occ - 1) >= index.end())
        return nullptr;
    it += occ - 1;
    return it->first == tag ? &record->fields[size_t(it->second)].data : nullptr;
}

IsisPftInterpreter::IsisPftInterpreter(const IsisFormatLimits& limits, const IsisFormatDatabase* database,
                                       std::vector<IsisFormatMark>* marks)
    : m_limits(limits), m_database(database), m_marks(marks)
{
}

IsisPftInterpreter::Result IsisPftInterpreter::run(const IsisPftItems& items, const IsisRecord& record,
                                                   QString& out)
{
    out.clear();
    if (m_marks)
        m_marks->clear();
    // Remembered so that runField() can tell the real output from the text of a nested format,
    // where mark positions would mean nothing.
    m_mainOut = &out;
    m_view.build(record);
    // Every run starts from the same state, also after one that a limit cut short.
    m_iocc = 0;
    m_mode = IsisPftMode::Proof;
    m_upper = false;
    m_steps = 0;
    m_errorMessage.clear();
    try {
        runItems(items, out);
    } catch (const RunStop& stop) {
        out.clear();
        if (m_marks)
            m_marks->clear();
        m_errorMessage = stop.message;
        return stop.result;
    }
    return Ok;
}

void IsisPftInterpreter::step()
{
    // Called for items, group repetitions, output values and expressions alike, so nested groups
    // and references all draw on one budget.
    if (++m_steps > m_limits.steps)
        throw RunStop{StepLimit, QStringLiteral("the format ran more than %1 steps").arg(m_limits.steps)};
}

void IsisPftInterpreter::checkSize(qsizetype size) const
{
    if (size > m_limits.outputChars)
        throw RunStop{OutputLimit,
                      QStringLiteral("the format made a text longer than %1 characters").arg(m_limits.outputChars)};
}

void IsisPftInterpreter::append(QString& out, const QString& text)
{
    // Tested before the text grows, so an over-long result is refused rather than built.
    checkSize(out.size() + text.size());
    out += text;
}

void IsisPftInterpreter::runItems(const IsisPftItems& items, QString& out)
{
    for (const IsisPftItem& it : items) {
        step();
        switch (it.kind) {
        case IsisPftItemKind::Field:
            runField(it, out);
            break;
        case IsisPftItemKind::Literal:
            append(out, it.text);
            break;
        case IsisPftItemKind::NewLine:
        case IsisPftItemKind::Hash:
        case IsisPftItemKind::Percent:
        case IsisPftItemKind::Spaces:
        case IsisPftItemKind::Column:
            runSpacing(it.kind, it.count, out);
            break;
        case IsisPftItemKind::Mode:
            // The mode stays in force after the If body or group that set it; only runSub() puts
            // the earlier one back.
            m_mode = it.mode;
            m_upper = it.upper;
            break;
        case IsisPftItemKind::If:
            // Only the chosen branch runs, so the other costs no steps.
            runItems(evalBool(*it.expr) ? it.body : it.elseBody, out);
            break;
        case IsisPftItemKind::Group:
            runGroup(it, out);
            break;
        case IsisPftItemKind::Value:
            append(out, evalStr(*it.expr));
            break;
        case IsisPftItemKind::Mfn:
            // Padded with zeros to six digits, 42 becoming 000042; a longer number is written
            // whole.
            append(out, QString::number(m_view.record->mfn).rightJustified(6, u'0'));
            break;
        }
    }
}

void IsisPftInterpreter::runSpacing(IsisPftItemKind kind, int count, QString& out)
{
    switch (kind) {
    case IsisPftItemKind::NewLine:
        if (!out.isEmpty() && !out.endsWith(u'\n'))
            append(out, kIsisPftInterpreterLineBreak);
        break;
    case IsisPftItemKind::Hash:
        append(out, kIsisPftInterpreterLineBreak);
        break;
    case IsisPftItemKind::Percent:
        // Each pass removes one line break while two stand at the end, so "a\r\n\r\n\r\n" shrinks
        // to "a\r\n".
        while (out.endsWith(QStringLiteral("\r\n\r\n")))
            out.chop(2);
        break;
    case IsisPftItemKind::Spaces:
        append(out, QString(count, u' '));
        break;
    case IsisPftItemKind::Column: {
        // Columns count from 1, and lastIndexOf() giving -1 makes the first line start at 0. After
        // "abc" the column is 4, so a request for 10 adds 6 spaces. After "abcdef" the column is
        // 7, so a request for 3 breaks the line and adds 2.
        const qsizetype lineStart = out.lastIndexOf(u'\n') + 1;
        qsizetype column = out.size() - lineStart + 1;
        if (column > count) {
            append(out, kIsisPftInterpreterLineBreak);
            column = 1;
        }
        if (count > column)
            append(out, QString(count - column, u' '));
        break;
    }
    default:
        break;
    }
}

void IsisPftInterpreter::emitAffix(const IsisPftAffix& affix, QString& out)
{
    if (affix.kind == IsisPftAffix::Spacing)
        runSpacing(affix.spacing, affix.count, out);
    else
        append(out, affix.text);
}

// An explicit range beats the group's repetition, and outside a group all occurrences count. The
// result can be empty or start at 0: repetition 3 of a field with 2 occurrences gives 3..2.
// Callers raise the start to 1 and loop while it is not above the end.
void IsisPftInterpreter::occurrences(const IsisPftField& f, int& from, int& to) const
{
    const int n = m_view.count(f.tag);
    if (f.hasRange) {
        from = f.from == IsisPftField::Last ? n : f.from;
        to = f.to == IsisPftField::Last ? n : std::min(f.to, n);
    } else if (m_iocc > 0) {
        from = m_iocc;
        to = std::min(m_iocc, n);
    } else {
        from = 1;
        to = n;
    }
}

// The order matters: offset and length count characters of the stored text, before heading form
// changes it, and the closing punctuation comes last so that it is never cut off. In data mode
// "Title" becomes "Title.  " and "Why?" becomes "Why?  ". Without applyMode only the selected text
// is returned, which is enough to test for presence.
QString IsisPftInterpreter::extract(const IsisPftField& f, const QString& raw, bool applyMode) const
{
    QString v = f.subfield.isNull() ? raw : subfieldOf(raw, f.subfield);
    if (f.offset > 0 || f.length >= 0)
        v = v.mid(f.offset, f.length);
    if (!applyMode)
        return v;
    if (m_mode != IsisPftMode::Proof)
        v = headingForm(v);
    if (m_upper)
        v = v.toUpper();
    if (m_mode == IsisPftMode::Data && !v.isEmpty())
        v += (v.endsWith(u'.') || v.endsWith(u'?') || v.endsWith(u'!')) ? QStringLiteral("  ")
                                                                         : QStringLiteral(".  ");
    return v;
}

void IsisPftInterpreter::values(const IsisPftField& f, std::vector<FieldValue>& out) const
{
    out.clear();
    int from = 0, to = 0;
    occurrences(f, from, to);
    for (int occ = std::max(from, 1); occ <= to; ++occ) {
        const QString* raw = m_view.occurrence(f.tag, occ);
        if (!raw)
            break;
        QString v = extract(f, *raw, true);
        // Empty values are skipped, so each kept value carries its own occurrence number for the
        // marks and for the first and last tests.
        if (!v.isEmpty())
            out.push_back(FieldValue{occ, std::move(v)});
    }
}

// Stops at the first occurrence with text, and an empty range such as 1..0 gives false.
bool IsisPftInterpreter::hasValue(const IsisPftField& f, int from, int to) const
{
    for (int occ = std::max(from, 1); occ <= to; ++occ) {
        const QString* raw = m_view.occurrence(f.tag, occ);
        if (!raw)
            return false;
        if (!extract(f, *raw, false).isEmpty())
            return true;
    }
    return false;
}

void IsisPftInterpreter::runField(const IsisPftItem& item, QString& out)
{
    std::vector<FieldValue> vals;
    values(item.field, vals);
    // With no value the affixes vanish too, which is how a literal is tied to the presence of its
    // field.
    if (vals.empty())
        return;
    // Inside a group, "first" and "last" look at the field's other occurrences
    // (so |; |+v10 separates the repetitions); elsewhere at the values output here.
    const bool inGroup = m_iocc > 0 && !item.field.hasRange;
    auto plus = [](const IsisPftAffix& a) { return a.plus; };
    // Looking at the neighbouring occurrences is only worth its cost when some affix has "plus";
    // otherwise first and last are not used in a group.
    const bool prefixPlus = std::any_of(item.prefix.begin(), item.prefix.end(), plus);
    const bool suffixPlus = std::any_of(item.suffix.begin(), item.suffix.end(), plus);
    const int count = m_view.count(item.field.tag);
    const size_t n = vals.size();
    for (size_t i = 0; i < n; ++i) {
        step();
        // In a group each pass usually has one value, so i == 0 would call every one the first.
        // With values a, b, c, pass 1 finds nothing in 1..0 and omits a "; " prefix that has plus,
        // while passes 2 and 3 find an earlier value and write it.
        const bool first = inGroup ? prefixPlus && !hasValue(item.field, 1, vals[i].occ - 1) : i == 0;
        const bool last = inGroup ? suffixPlus && !hasValue(item.field, vals[i].occ + 1, count) : i + 1 == n;
        for (const IsisPftAffix& a : item.prefix) {
            if (a.kind == IsisPftAffix::Repeatable ? !(a.plus && first) : i == 0)
                emitAffix(a, out);
        }
        const int start = int(out.size());
        append(out, vals[i].text);
        // The mark covers the value without its affixes, but with any punctuation that the mode
        // added.
        if (m_marks && &out == m_mainOut)
            m_marks->push_back(IsisFormatMark{start, int(out.size()), vals[i].occ});
        for (const IsisPftAffix& a : item.suffix) {
            if (a.kind == IsisPftAffix::Repeatable ? !(a.plus && last) : i + 1 == n)
                emitAffix(a, out);
        }
    }
}

void IsisPftInterpreter::runGroup(const IsisPftItem& item, QString& out)
{
    int times = 0;
    // The field with the most occurrences sets the number of passes: counts of 2 and 3 give three,
    // and the shorter field is simply empty in the third. Without any occurrence the body does not
    // run.
    for (int tag : item.groupTags)
        times = std::max(times, m_view.count(tag));
    // A nested group counts from 1 on its own, so the outer repetition has to come back
    // afterwards.
    const int saved = m_iocc;
    for (int i = 1; i <= times; ++i) {
        step();
        m_iocc = i;
        runItems(item.body, out);
    }
    m_iocc = saved;
}

// Runs items into a separate text, so line breaks and columns are measured from its own start. It
// inherits the current mode and group repetition, but mode changes made inside do not leak out.
QString IsisPftInterpreter::runSub(const IsisPftItems& items)
{
    const IsisPftMode mode = m_mode;
    const bool upper = m_upper;
    QString out;
    runItems(items, out);
    m_mode = mode;
    m_upper = upper;
    return out;
}

bool IsisPftInterpreter::evalBool(const IsisPftExpr& e)
{
    step();
    switch (e.kind) {
    case IsisPftExprKind::Present:
    case IsisPftExprKind::Absent: {
        int from = 0, to = 0;
        occurrences(e.field, from, to);
        const bool present = hasValue(e.field, from, to);
        return e.kind == IsisPftExprKind::Present ? present : !present;
    }
    case IsisPftExprKind::Not:
        return !evalBool(*e.args[0]);
    case IsisPftExprKind::And:
        // Stops at the first false operand, as Or does at the first true one; operands that are
        // passed over use no steps.
        for (const auto& a : e.args)
            if (!evalBool(*a))
                return false;
        return true;
    case IsisPftExprKind::Or:
        for (const auto& a : e.args)
            if (evalBool(*a))
                return true;
        return false;
    case IsisPftExprKind::Contains:
        // Both sides are upper-cased, so letter case does not count here, while the text
        // comparison below does distinguish it.
        return IsisUpperCase::apply(evalStr(*e.args[0])).contains(IsisUpperCase::apply(evalStr(*e.args[1])));
    case IsisPftExprKind::Compare: {
        int c = 0;
        // The left operand's type decides how both sides are evaluated.
        if (e.args[0]->type == IsisPftType::Num) {
            const double a = evalNum(*e.args[0]);
            const double b = evalNum(*e.args[1]);
            c = a < b ? -1 : (a > b ? 1 : 0);
        } else {
            c = evalStr(*e.args[0]).compare(evalStr(*e.args[1]));
        }
        switch (e.op) {
        case IsisPftOp::Eq: return c == 0;
        case IsisPftOp::Ne: return c != 0;
        case IsisPftOp::Lt: return c < 0;
        case IsisPftOp::Le: return c <= 0;
        case IsisPftOp::Gt: return c > 0;
        case IsisPftOp::Ge: return c >= 0;
        default: return false;
        }
    }
    default:
        return false;
    }
}

double IsisPftInterpreter::evalNum(const IsisPftExpr& e)
{
    step();
    switch (e.kind) {
    case IsisPftExprKind::Number:
        return e.number;
    case IsisPftExprKind::Iocc:
        // Outside a group the repetition number reads as 1.
        return m_iocc > 0 ? m_iocc : 1;
    case IsisPftExprKind::Mfn:
        return m_view.record->mfn;
    case IsisPftExprKind::Nocc:
        return m_view.count(e.field.tag);
    case IsisPftExprKind::Val:
        return leadingNumber(evalStr(*e.args[0]));
    case IsisPftExprKind::Size:
        return double(evalStr(*e.args[0]).size());
    case IsisPftExprKind::Instr: {
        const QString hay = evalStr(*e.args[0]);
        const QString needle = evalStr(*e.args[1]);
        // Positions count from 1, and indexOf() giving -1 turns into 0 for "not found"; an empty
        // needle also gives 0.
        return needle.isEmpty() ? 0 : double(hay.indexOf(needle) + 1);
    }
    case IsisPftExprKind::Lookup: {
        // The key is trimmed and upper-cased because lookup() expects it in that form. A result of
        // 0 passed on to Ref gives an empty text.
        const QString key = IsisUpperCase::apply(evalStr(*e.args[0]).trimmed());
        return m_database && !key.isEmpty() ? m_database->lookup(key) : 0;
    }
    case IsisPftExprKind::Neg:
        return -evalNum(*e.args[0]);
    case IsisPftExprKind::Arith: {
        // Works strictly from left to right, with ops[i - 1] standing between operands i - 1 and
        // i: 10 - 4 - 3 is 3. Division by zero and results that are not finite become 0, and the
        // calculation goes on from there.
        double r = evalNum(*e.args[0]);
        for (size_t i = 1; i < e.args.size(); ++i) {
            const double b = evalNum(*e.args[i]);
            switch (e.ops[i - 1]) {
            case IsisPftOp::Add: r = r + b; break;
            case IsisPftOp::Sub: r = r - b; break;
            case IsisPftOp::Mul: r = r * b; break;
            case IsisPftOp::Div: r = b == 0 ? 0 : r / b; break;
            default: break;
            }
            if (!std::isfinite(r))
                r = 0;
        }
        return r;
    }
    default:
        return 0;
    }
}

QString IsisPftInterpreter::evalStr(const IsisPftExpr& e)
{
    step();
    switch (e.kind) {
    case IsisPftExprKind::Text:
        return e.text;
    case IsisPftExprKind::Format:
        return runSub(e.items);
    case IsisPftExprKind::Left: {
        const QString s = evalStr(*e.args[0]);
        const int n = toInt(evalNum(*e.args[1]));
        // Tested here because QString::left() and right() return the whole string for a negative
        // count.
        return n > 0 ? s.left(n) : QString();
    }
    case IsisPftExprKind::Right: {
        const QString s = evalStr(*e.args[0]);
        const int n = toInt(evalNum(*e.args[1]));
        return n > 0 ? s.right(n) : QString();
    }
    case IsisPftExprKind::Mid: {
        const QString s = evalStr(*e.args[0]);
        const int start = std::max(toInt(evalNum(*e.args[1])), 1);
        const int n = toInt(evalNum(*e.args[2]));
        return n > 0 ? s.mid(start - 1, n) : QString();
    }
    case IsisPftExprKind::Replace: {
        QString s = evalStr(*e.args[0]);
        const QString from = evalStr(*e.args[1]);
        const QString to = evalStr(*e.args[2]);
        // QString would insert the replacement around every character for an empty search text, so
        // the input is returned unchanged.
        if (from.isEmpty())
            return s;
        // An upper bound on the result, tested before the replacement is made: 1000 characters
        // with 2 replaced by 10 count as 500 * 10 + 1000 = 6000. A replacement that is no longer
        // than the search text cannot make the string grow.
        if (to.size() > from.size())
            checkSize(s.size() / from.size() * to.size() + s.size());
        return s.replace(from, to);
    }
    case IsisPftExprKind::Fmt: {
        const double x = evalNum(*e.args[0]);
        const int width = e.args.size() > 1 ? toInt(evalNum(*e.args[1])) : 0;
        const int decimals = e.args.size() > 2 ? toInt(evalNum(*e.args[2])) : -1;
        return numberText(x, width, decimals);
    }
    case IsisPftExprKind::Ref: {
        const int mfn = toInt(evalNum(*e.args[0]));
        IsisRecord other;
        if (!m_database || mfn < 1 || !m_database->readRecord(mfn, other))
            return QString();
        // While the nested items run, the view points at the local record "other", so the saved
        // view must be back before this block ends. The repetition is cleared because the group
        // belongs to the first record; the referenced one shows all its occurrences.
        const RecordView savedView = m_view;
        const int savedIocc = m_iocc;
        m_view.build(other);
        m_iocc = 0;
        QString out;
        try {
            out = runSub(e.items);
        } catch (...) {
            // A limit reached inside must not leave the view pointing at a record that is about to
            // be destroyed.
            m_view = savedView;
            m_iocc = savedIocc;
            throw;
        }
        m_view = savedView;
        m_iocc = savedIocc;
        return out;
    }
    default:
        return QString();
    }
}
