// Edge cases of the formatting language beyond the documented examples:
// syntax errors with their positions, the run limits, and corner cases of
// selection, literals, groups and modes.
#include "PftTestSupport.h"
#include "platform/isis/pft/IsisFormatProgram.h"
#include "platform/isis/pft/IsisPftParser.h"

#include <gtest/gtest.h>

namespace {

// Drives the formatting language through compile and run, largely from tables of a format and its
// expected result. The record built here is the common input: field 20 has three occurrences with
// the middle one empty, and field 30 holds nothing but subfields, which several cases depend on.
// Output cases go through the run helper, which expects success, while error cases read code,
// position and message from the compiled program. Later tests set step and output limits, check
// the marks that tie output to occurrences, and compare the run without interpreter to the
// interpreter itself.
IsisRecord sample()
{
    return PftTestSupport::recordFromDump(QStringLiteral(
        "<10>^nAna^aRuiz</10>\n"
        "<20>uno</20>\n<20></20>\n<20>tres</20>\n"
        "<30>^aX^bY</30>\n"
        "<40>¿Qué?</40>\n"
        "<50>abc</50>\n"));
}

// Uses EXPECT, so a format that fails to compile is reported with its message and the table loop
// still goes on to the next case. The default record is built anew for a call that passes none.
QString run(const QString& format, const IsisRecord& record = sample())
{
    const auto program = IsisFormatProgram::compile(format);
    EXPECT_TRUE(program->ok()) << format.toStdString() << ": " << program->errorMessage().toStdString();
    QString out;
    EXPECT_EQ(program->run(record, out), 0) << format.toStdString();
    return out;
}

// Both texts are UTF-8, decoded by the test; the output must match exactly, CRLF included.
struct OutputCase {
    const char* format;
    const char* output;
};

// Some results need tracing. In "'ab' c2 'c'" column 2 is already taken, so a new line starts and
// one space leads to column 2; with c3 the next column is already 3 and nothing is added. "(if
// p(v20) then f(iocc) fi)" repeats three times, but occurrence 2 is empty, so 1 and 3 come out
// side by side as "13". mid(v50, -4, 2) starts at the first character and gives "ab". Mode mdl
// adds just two spaces after v40, whose text already ends in a question mark, while mdu v50 gets a
// full stop as well.
const OutputCase outputCases[] = {
    // selection
    {"v10^N", "Ana"},                        // subfield letters ignore case
    {"v20[2..9]+|;|", "tres"},               // empty occurrences and missing ones vanish
    {"v20[4]", ""},
    {"v50*9", ""},                           // offset beyond the text
    {"v50*1.1", "b"},
    {"v99^a[1]", ""},
    {"v10^z", ""},
    // literals
    {"|(|v20|)|", "(uno)(tres)"},
    {"v20+|, |", "uno, tres"},
    {"\"[\" v99 \"]\" 'x'", "x"},
    {"'a\r\nb'", "a\r\nb"},                  // literal text kept exactly
    {"\"<\" x2 v50", "<  abc"},             // spacing inside a prefix goes with it
    {"\"<\" x2 v99, v50", "abc"},
    // groups
    {"(v20 '.')", "uno..tres."},            // one repetition per occurrence, empty ones too
    {"(v99 '.')", ""},
    {"(v20[1] v10^n)", "unoAna"},           // ranges do not count for repetitions
    {"(|-|+v20)", "uno-tres"},
    {"(v20+|-|)", "uno-tres"},
    {"(if p(v20) then f(iocc) fi)", "13"},
    {"f(iocc)", "1"},
    // spacing
    {"% / 'a' % 'b'", "ab"},
    {"'ab' c2 'c'", "ab\r\n c"},
    {"'ab' c3 'c'", "abc"},
    // modes
    {"mdl v40 mpl v50", "¿Qué?  abc"},
    {"mhl v30", "X, Y"},
    {"s(mhu v10^n) v10^n", "ANAAna"},       // a mode set in an argument ends with it
    {"mdu v50", "ABC.  "},
    // conditions and numbers
    {"if p(v20[2]) then 'yes' else 'no' fi", "no"},
    {"if p(v20[2..3]) then 'yes' fi", "yes"},
    {"if 'b' > 'a' and not ('a' = 'A') then 'ok' fi", "ok"},
    {"if 1 + 2 * 3 = 7 and (1 + 2) * 3 = 9 and -2 < 0 then 'ok' fi", "ok"},
    {"f(5 / 0)", "0"},
    {"f(val('x-3.5e2y'))", "-350"},
    {"f(val('abc'))", "0"},
    {"f(2.5 * 2, 4)", "   5"},
    {"f(1 / 3, 0, 20)", "0.333333333333333"},
    {"mid(v50, -4, 2), '|', mid(v50, 3, 9), '|', left(v50, 0), right(v50, 9)", "ab|c|abc"},
    {"replace(v50, '', 'x'), replace(v50, 'b', ''), f(instr(v50, ''))", "abcac0"},
    {"if v50 : '' then 'ok' fi", "ok"},
    {"ref(1, v10), f(l('X'))", "0"},        // no database: nothing to reach
    {"MPL V50 IF P(V50) THEN 'x' FI", "abcx"},
};

// The position counts characters from 1; the message is a fragment of the full error text.
struct ErrorCase {
    const char* format;
    int position;
    const char* message;
};

// A position points at what the message is about: the opening quote in "v10 'abc" is character 5,
// and the operand 'a' in "if nocc(v10) = 'a' then fi" is character 16. Where a closing part is
// missing at the end, it can lie one past the text: "v20[1" has 5 characters and reports 6, and
// the 'if' without 'fi' has 27 and reports 28, with the place of the 'if' in its message. Unclosed
// groups and literals report where they open instead.
const ErrorCase errorCases[] = {
    {"v10 'abc", 5, "literal not closed (missing ')"},
    {"v10 \"a", 5, "literal not closed"},
    {"v10^", 4, "'^' must be followed by a subfield letter or digit"},
    {"v20^t[\u00B7]", 7, "unexpected character '\u00B7'"},
    {"v0", 1, "field tag must be 1 to 65535"},
    {"v70000", 1, "field tag must be 1 to 65535"},
    {"v20[0]", 1, "occurrences count from 1"},
    {"v20[1", 6, "expected ']'"},
    {"v10 foo", 5, "unknown command 'foo'"},
    {"v10 fi", 5, "unexpected 'fi'"},
    {"v10 )", 5, "unexpected ')'"},
    {"(v10", 1, "group not closed (missing ')')"},
    {"if v10 then 'x' fi", 4, "the condition of 'if' must be a condition, not a text"},
    {"if p(v10) 'x' fi", 11, "expected 'then'"},
    {"if p(v10) then 'x' else 'y'", 28, "expected 'fi' to close the 'if' at position 1"},
    {"if p(10) then fi", 6, "expected a field such as v10"},
    {"if nocc(v10) = 'a' then fi", 16, "must be a number, not a text"},
    {"if p(v10) + 1 then fi", 4, "each side of '+' and '-' must be a number, not a condition"},
    {"if v10 : 3 then fi", 10, "each side of ':' must be a text, not a number"},
    {"if \"a\" = v10 then fi", 4, "a text in a condition is written between single quotes"},
    {"size(v10)", 1, "'size' gives a number (use f(...)); it cannot be output by itself"},
    {"p(v10)", 1, "'p' gives a condition; it cannot be output by itself"},
    {"left(v10)", 9, "expected ','"},
    {"left(, 3)", 6, "empty argument"},
    {"f('a')", 3, "this argument must be a number, not a text"},
    {"upper(v10)", 1, "unknown command 'upper'"},
    {"v10 + 'x'", 5, "'+' must stand between a field and a |repeatable| literal"},
    {"\"a\"+ v10", 4, "'+' goes only with a |repeatable| literal"},
    {"v10 x1001", 5, "'x' counts at most 1000"},
    {"v10 c", 6, "expected a number after 'c'"},
    {"v10 'a' |b|", 9, "a conditional or repeatable literal must stand next to a field"},
    {"if p(v10) then |x| fi", 16, "a conditional or repeatable literal must stand next to a field"},
    {"v10 ; v20", 5, "unexpected character ';'"},
    {"v10 {v20}", 5, "unexpected character '{'"},
};

} // namespace

TEST(IsisFormatLanguage, OutputsOfEdgeCases)
{
    for (const auto& c : outputCases)
        EXPECT_EQ(run(QString::fromUtf8(c.format)), QString::fromUtf8(c.output)) << c.format;
}

TEST(IsisFormatLanguage, SyntaxErrorsNameTheirPosition)
{
    for (const auto& c : errorCases) {
        const auto program = IsisFormatProgram::compile(QString::fromUtf8(c.format));
        EXPECT_EQ(program->code(), IsisCode::FormatSyntax) << c.format;
        EXPECT_EQ(program->errorPosition(), c.position) << c.format;
        // Compares a fragment because the full message starts with the position, line and column.
        EXPECT_TRUE(program->errorMessage().contains(QString::fromUtf8(c.message)))
            << c.format << " -> " << program->errorMessage().toStdString();
        // The old content shows that run clears the output even when it refuses a format that did
        // not compile.
        QString out = QStringLiteral("stale");
        EXPECT_EQ(program->run(sample(), out), IsisCode::FormatSyntax) << c.format;
        EXPECT_TRUE(out.isEmpty());
    }
}

TEST(IsisFormatLanguage, ErrorPositionCountsLinesAndColumns)
{
    const auto program = IsisFormatProgram::compile(QStringLiteral("v10,\r\n  v20 ,\n  zz"));
    EXPECT_EQ(program->errorLine(), 3);
    EXPECT_EQ(program->errorColumn(), 3);
    EXPECT_EQ(program->errorPosition(), 17);
    EXPECT_TRUE(program->errorMessage().startsWith(
        QLatin1String("print format error at position 17 (line 3, column 3): unknown command 'zz'")));
}

TEST(IsisFormatLanguage, DeepNestingIsRefusedNotOverflowed)
{
    // The parentheses are not closed either, but the depth error must come first: the parser has
    // to give up on the way down, before its stack runs out.
    QString deep = QStringLiteral("if ") + QString(100000, u'(') + QStringLiteral("1 = 1");
    auto program = IsisFormatProgram::compile(deep);
    EXPECT_EQ(program->code(), IsisCode::FormatSyntax);
    EXPECT_TRUE(program->errorMessage().contains(QLatin1String("nesting too deep")));

    // Function arguments nest by another route than parentheses in a condition, so the depth limit
    // has to hold there too.
    QString calls;
    for (int i = 0; i < 100000; ++i)
        calls += QStringLiteral("s(");
    program = IsisFormatProgram::compile(calls);
    EXPECT_TRUE(program->errorMessage().contains(QLatin1String("nesting too deep")));
}

// Long operator chains build no deep tree: compiling, running and freeing
// them cost no stack, also when the format has an error at its end.
TEST(IsisFormatLanguage, LongOperatorChainsNeitherOverflowNorFail)
{
    struct Case {
        const char* name;
        QString format;
        bool ok;
        const char* output;
    };
    // Gives first followed by n pairs of op and term, so the chain holds n + 1 operands.
    auto chain = [](const QString& first, const QString& op, const QString& term, int n) {
        QString s = first;
        s.reserve(first.size() + n * (op.size() + term.size()));
        for (int i = 0; i < n; ++i)
            s += op + term;
        return s;
    };
    // The sum is 1 + 20000 = 20001, and the mixed chain is 1 - 20000 * 2 = -39999, which also
    // checks that '*' binds tighter than '-'. In the "or" case fields 10 and 20 are present, so
    // the a(...) tests are false and the last operand alone makes the condition true. The two
    // error cases leave an operator without its right operand after 20000 good terms, so a long
    // chain is already built when parsing fails.
    const Case cases[] = {
        {"sum", QStringLiteral("f(") + chain("1", "+", "1", 20000) + QStringLiteral(",0,0)"), true, "20001"},
        {"mixed", QStringLiteral("f(") + chain("1", "-", "2*1", 20000) + QStringLiteral(",0,0)"), true, "-39999"},
        {"and", QStringLiteral("if ") + chain("p(v10)", " and ", "p(v20)", 20000) + QStringLiteral(" then 'y' fi"),
         true, "y"},
        {"or", QStringLiteral("if ") + chain("a(v10)", " or ", "a(v20)", 20000) + QStringLiteral(" or p(v30) then 'y' fi"),
         true, "y"},
        {"group", QStringLiteral("(if ") + chain("p(v20)", " and ", "1=1", 20000) + QStringLiteral(" then 'y' fi)"),
         true, "yy"},  // the empty occurrence is absent
        {"sum with error", QStringLiteral("f(") + chain("1", "+", "1", 20000) + QStringLiteral("+,0,0)"), false, ""},
        {"and with error",
         QStringLiteral("if ") + chain("p(v10)", " and ", "p(v20)", 20000) + QStringLiteral(" and then 'y' fi"), false,
         ""},
    };
    for (const Case& c : cases) {
        const auto program = IsisFormatProgram::compile(c.format);
        EXPECT_EQ(program->ok(), c.ok) << c.name << ": " << program->errorMessage().toStdString();
        // The mismatch is already reported; running the program would only add a second failure.
        if (program->ok() != c.ok)
            continue;
        if (c.ok) {
            QString out;
            EXPECT_EQ(program->run(sample(), out), 0) << c.name;
            EXPECT_EQ(out, QString::fromUtf8(c.output)) << c.name;
        }
    }
}

// Many "<" in heading mode are one pass over the text, not one search for ">"
// each (this took minutes when every "<" searched the rest of the text).
TEST(IsisFormatLanguage, HeadingModeTakesManyAngleBracketsInOnePass)
{
    IsisRecord r;
    // The run of "<" up to the first ">" is one bracket, of which the part after "=" stays: "c".
    // Then come "d", "e" from the bracket without "=", and "f", giving "cdef".
    r.fields.push_back(IsisField{1, QString(2000000, u'<') + QStringLiteral("a<b=c>d<e>f")});
    // No ">" follows here, so a search from each "<" would reach the end of the text every time;
    // the output keeps just the "x".
    r.fields.push_back(IsisField{2, QStringLiteral("x") + QString(2000000, u'<')});
    const auto program = IsisFormatProgram::compile(QStringLiteral("mhl, v1, '|', v2"));
    ASSERT_TRUE(program->ok());
    QString out;
    ASSERT_EQ(program->run(r, out), 0);
    EXPECT_EQ(out, QStringLiteral("cdef|x")); // the first "<" reaches the first ">"
}

TEST(IsisFormatLanguage, StepLimitStopsALongRun)
{
    IsisRecord many;
    for (int i = 0; i < 5000; ++i)
        many.fields.push_back(IsisField{1, QStringLiteral("x")});
    // One repetition gives "x" from the 'if' and "xx" from left, which cuts the "xxx" of s(...) to
    // 2. That makes 3 characters for each of the 5000 occurrences.
    const auto program = IsisFormatProgram::compile(
        QStringLiteral("(if p(v1) and iocc > 0 then v1 fi, left(s(v1 v1 v1), 2))"));
    ASSERT_TRUE(program->ok());

    QString out;
    EXPECT_EQ(program->run(many, out), 0);
    EXPECT_EQ(out.size(), 3 * 5000);

    IsisFormatLimits tight;
    // This leaves two steps for each of the 5000 repetitions, too few for the work in one.
    tight.steps = 10000;
    QString message;
    out = QStringLiteral("stale");
    EXPECT_EQ(program->run(many, out, tight, nullptr, nullptr, &message), IsisCode::FormatStepLimit);
    // A stopped run hands back no partial output.
    EXPECT_TRUE(out.isEmpty());
    EXPECT_TRUE(message.contains(QLatin1String("10000 steps")));
}

TEST(IsisFormatLanguage, OutputLimitStopsRunawayTexts)
{
    IsisRecord r;
    r.fields.push_back(IsisField{1, QString(1000, u'a')});
    IsisFormatLimits tight;
    // The innermost replace alone would turn 1000 letters into 1000 * 1000, and the next one into
    // a thousand times that, so the limit must apply to texts inside arguments and not just to the
    // final output.
    tight.outputChars = 5000;
    QString out;
    // Each replace multiplies the text: stopped before it is built.
    auto program = IsisFormatProgram::compile(QStringLiteral(
        "replace(replace(replace(v1, 'a', v1), 'a', v1), 'a', v1)"));
    EXPECT_EQ(program->run(r, out, tight), IsisCode::FormatOutputLimit);
    EXPECT_TRUE(out.isEmpty());
    // Six copies make 6000 characters, over the limit.
    program = IsisFormatProgram::compile(QStringLiteral("v1 v1 v1 v1 v1 v1"));
    EXPECT_EQ(program->run(r, out, tight), IsisCode::FormatOutputLimit);
    // Five copies make exactly 5000, which is still allowed: the limit is inclusive.
    program = IsisFormatProgram::compile(QStringLiteral("v1 v1 v1 v1 v1"));
    EXPECT_EQ(program->run(r, out, tight), 0);
}

TEST(IsisFormatLanguage, MarksTellWhichOccurrenceEachTextCameFrom)
{
    // The output places "uno" at 0-based offsets 2 to 4, "tres" at 5 to 8, the line break at 9 and
    // 10, "abc" at 11 to 13 and "Ana" from 14. A mark's end is exclusive, so the first mark ends
    // at 5, where the second starts.
    const auto program = IsisFormatProgram::compile(QStringLiteral("'k=' v20 / s(v50), (v10^n)"));
    std::vector<IsisFormatMark> marks;
    QString out;
    ASSERT_EQ(program->run(sample(), out, {}, nullptr, &marks), 0);
    EXPECT_EQ(out, QStringLiteral("k=unotres\r\nabcAna"));
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0].start, 2);
    EXPECT_EQ(marks[0].end, 5);
    EXPECT_EQ(marks[0].occ, 1);
    EXPECT_EQ(marks[1].start, 5);
    // The empty second occurrence wrote nothing and has no mark, so the number goes from 1 to 3.
    EXPECT_EQ(marks[1].occ, 3);
    EXPECT_EQ(marks[2].start, 14); // the s(...) text carries no mark
    EXPECT_EQ(marks[2].occ, 1);
}

// Formats of literals, field selectors and line breaks only (field select
// tables) run without the interpreter: same output and marks as it gives.
TEST(IsisFormatLanguage, PlainFormatsGiveWhatTheInterpreterGives)
{
    // Covers the selectors at their edges: ranges, "last", offsets past the text, lengths, missing
    // fields, and literals on either side of a field.
    const char* const formats[] = {
        "v10", "v10^a", "v10^N", "v20", "v20/", "v20#", "'k=' v20", "'SEC=' v50", "v20[2..9]", "v20[2]",
        "v20[last]", "v20[1..last]", "v50*1.1", "v50*9", "v50.2", "v20+|; |", "|(|v20|)|", "|-|+v20",
        "\"[\" v20 \"]\"", "\"[\" v99 \"]\" 'x'", "/v20/v10^a/", "v99/v50", "v30^b v30^a / 'z'", "v40", "#v40#",
    };
    // The last record mixes the order of tags 10 and 20 and holds empty and repeated subfields;
    // the second and third leave nearly all or all of the selected fields missing.
    const IsisRecord records[] = {
        sample(),
        PftTestSupport::recordFromDump(QStringLiteral("<50>solo</50>")),
        IsisRecord{},
        PftTestSupport::recordFromDump(QStringLiteral("<20>^a</20>\n<10>^aA^a^aB</10>\n<20>x</20>\n<10>^b</10>")),
    };
    for (const char* format : formats) {
        SCOPED_TRACE(format);
        const auto program = IsisFormatProgram::compile(QString::fromUtf8(format));
        ASSERT_TRUE(program->ok());
        // Without this check the loop could compare the interpreter with itself and prove nothing.
        EXPECT_TRUE(program->runsWithoutInterpreter());
        IsisPftItems items;
        // The program does not take the interpreter path here, so the format is parsed a second
        // time to get items the interpreter can run directly.
        ASSERT_TRUE(IsisPftParser().parse(QString::fromUtf8(format), items));
        for (size_t r = 0; r < std::size(records); ++r) {
            SCOPED_TRACE(r);
            QString plain, interpreted;
            std::vector<IsisFormatMark> plainMarks, interpretedMarks;
            EXPECT_EQ(program->run(records[r], plain, {}, nullptr, &plainMarks), 0);
            IsisPftInterpreter interpreter({}, nullptr, &interpretedMarks);
            EXPECT_EQ(interpreter.run(items, records[r], interpreted), IsisPftInterpreter::Ok);
            EXPECT_EQ(plain, interpreted);
            // Must stop on a difference, since the loop below indexes both lists by the size of
            // the first.
            ASSERT_EQ(plainMarks.size(), interpretedMarks.size());
            for (size_t m = 0; m < plainMarks.size(); ++m) {
                EXPECT_EQ(plainMarks[m].start, interpretedMarks[m].start);
                EXPECT_EQ(plainMarks[m].end, interpretedMarks[m].end);
                EXPECT_EQ(plainMarks[m].occ, interpretedMarks[m].occ);
            }
        }
    }
    // Anything else still goes through the interpreter.
    for (const char* format : {"mhl v10", "(v20)", "if p(v10) then 'a' fi", "v10 x2", "mfn", "s(v10)"})
        EXPECT_FALSE(IsisFormatProgram::compile(QString::fromUtf8(format))->runsWithoutInterpreter()) << format;
}
