/*
 * Compiles a print format into its item tree by recursive descent over the token list. Two halves
 * call each other: parseItems reads what is output and hands conditions and functions to the
 * expression methods, while functions hand their text arguments back to parseItems. Types are
 * checked while the tree is built, so a comparison or sum with unfit operands is refused here and
 * not at run time. The methods share one token index, a nesting depth and a group depth, which
 * parse resets before each run. Errors travel as a SyntaxError thrown by fail up to parse, which
 * turns it into a false result with position and message.
 */
#include "platform/isis/pft/IsisPftParser.h"

#include <algorithm>

namespace {

// Carries an error from any depth of the recursion to parse, which catches it there; pos is an
// offset into the source.
struct SyntaxError {
    int pos;
    QString message;
};

// The whole word must fit: v10 does, v10a and a lone v do not. The range of the tag is left to
// parseField, so v0 passes here and is refused there.
bool isFieldWord(const QString& w)
{
    if (w.size() < 2 || (w.at(0) != u'v' && w.at(0) != u'V'))
        return false;
    for (qsizetype i = 1; i < w.size(); ++i)
        if (w.at(i).unicode() < '0' || w.at(i).unicode() > '9')
            return false;
    return true;
}

// "x5" / "c12": the count, or -1.
int spacingCount(const QString& w, char16_t letter)
{
    if (w.size() < 2 || w.at(0).toLower().unicode() != letter)
        return -1;
    for (qsizetype i = 1; i < w.size(); ++i)
        if (w.at(i).unicode() < '0' || w.at(i).unicode() > '9')
            return -1;
    bool ok = false;
    const int n = w.mid(1).toInt(&ok);
    // A count too large for int still is a spacing command, so it comes back as just over the
    // limit. The caller then reports the limit; -1 would make the word look like an unknown
    // command.
    return ok ? n : IsisPftParser::MaxSpacing + 1;
}

const char* typeName(IsisPftType t)
{
    switch (t) {
    case IsisPftType::Bool: return "a condition";
    case IsisPftType::Num: return "a number";
    case IsisPftType::Str: return "a text";
    }
    return "";
}

// Items hold expressions and expressions hold items, so the two overloads call each other.
void collectTags(const IsisPftItems& items, std::vector<int>& tags);

// Gathers the tags that decide how often a group repeats. A selector with explicit brackets does
// not follow the group's occurrence, so its tag is left out: v10[1] adds nothing, p(v20) adds 20.
void collectTags(const IsisPftExpr& e, std::vector<int>& tags)
{
    switch (e.kind) {
    case IsisPftExprKind::Present:
    case IsisPftExprKind::Absent:
    case IsisPftExprKind::Nocc:
        if (!e.field.hasRange)
            tags.push_back(e.field.tag);
        break;
    case IsisPftExprKind::Format:
        collectTags(e.items, tags);
        break;
    case IsisPftExprKind::Ref: // runs on another record
        // Only the record number is computed on the current record, so only its expression may add
        // tags. The return keeps the loop below from visiting that argument a second time.
        if (!e.args.empty())
            collectTags(*e.args.front(), tags);
        return;
    default:
        break;
    }
    for (const auto& a : e.args)
        collectTags(*a, tags);
}

void collectTags(const IsisPftItems& items, std::vector<int>& tags)
{
    for (const IsisPftItem& it : items) {
        if (it.kind == IsisPftItemKind::Field && !it.field.hasRange)
            tags.push_back(it.field.tag);
        // Covers the condition of an if as well as an output function: (if p(v20) then v10 fi)
        // yields 20 and 10.
        if (it.expr)
            collectTags(*it.expr, tags);
        collectTags(it.body, tags);
        collectTags(it.elseBody, tags);
    }
}

std::shared_ptr<IsisPftExpr> makeExpr(IsisPftExprKind kind, IsisPftType type, int pos)
{
    auto e = std::make_shared<IsisPftExpr>();
    e->kind = kind;
    e->type = type;
    e->pos = pos;
    return e;
}

} // namespace

IsisPftParser::DepthGuard::DepthGuard(IsisPftParser& p) : m_parser(p)
{
    // When this throws, the guard's destructor does not run and m_depth stays raised. That does no
    // harm, because parse sets it to zero before the next run.
    if (++m_parser.m_depth > MaxDepth)
        m_parser.fail(m_parser.peek().pos, QStringLiteral("nesting too deep"));
}

// Whatever the kind of error, items is empty when this returns false, so a half-built tree never
// reaches the caller.
bool IsisPftParser::parse(const QString& source, IsisPftItems& items)
{
    items.clear();
    m_source = source;
    m_index = 0;
    m_depth = 0;
    m_groupDepth = 0;
    IsisPftLexer lexer;
    if (!lexer.tokenize(source, m_tokens)) {
        m_errorPos = lexer.errorPos();
        m_errorMessage = lexer.errorMessage();
        return false;
    }
    try {
        parseItems(items, Stop::End);
        // parseItems also halts at a ')' when it runs at the top level, so a stray one ends the
        // loop early and has to be told from the real end here.
        if (peek().kind != IsisPftTok::End)
            fail(peek().pos, QStringLiteral("unexpected ')'"));
    } catch (const SyntaxError& e) {
        items.clear();
        m_errorPos = e.pos;
        m_errorMessage = e.message;
        return false;
    }
    return true;
}

const IsisPftToken& IsisPftParser::peek(int ahead) const
{
    // Looking past the end yields the closing End token, so callers can peek ahead without a
    // bounds check. This relies on the list not being empty, which a successful tokenize
    // guarantees.
    const size_t i = std::min(m_index + size_t(ahead), m_tokens.size() - 1);
    return m_tokens[i];
}

const IsisPftToken& IsisPftParser::next()
{
    // The reference stays valid after the index moves, because m_tokens does not change during a
    // parse. At End the index stays put, so repeated calls keep returning End.
    const IsisPftToken& t = m_tokens[m_index];
    if (m_index + 1 < m_tokens.size())
        ++m_index;
    return t;
}

bool IsisPftParser::isWord(const IsisPftToken& t, const char* lowerWord) const
{
    return t.kind == IsisPftTok::Word && t.text.compare(QLatin1String(lowerWord), Qt::CaseInsensitive) == 0;
}

// Control never comes back from here. Callers count on that and put no return or break after it;
// in parsePrimary a double-quoted literal would otherwise run on into the case for '('.
void IsisPftParser::fail(int pos, const QString& message) const
{
    throw SyntaxError{pos, message};
}

void IsisPftParser::expect(IsisPftTok kind, const char* what)
{
    if (peek().kind != kind)
        fail(peek().pos, QStringLiteral("expected %1").arg(QLatin1String(what)));
    next();
}

void IsisPftParser::expectWord(const char* lowerWord)
{
    if (!isWord(peek(), lowerWord))
        fail(peek().pos, QStringLiteral("expected '%1'").arg(QLatin1String(lowerWord)));
    next();
}

// End and ')' halt every context, and the caller then checks whether it got the closer it needs.
// Only an argument halts at a comma; elsewhere a comma merely separates items.
bool IsisPftParser::atStop(Stop stop) const
{
    const IsisPftToken& t = peek();
    if (t.kind == IsisPftTok::End)
        return true;
    switch (stop) {
    case Stop::End:
        return t.kind == IsisPftTok::RParen;
    case Stop::Group:
    case Stop::Format:
        return t.kind == IsisPftTok::RParen;
    case Stop::IfBody:
        return isWord(t, "else") || isWord(t, "fi") || t.kind == IsisPftTok::RParen;
    case Stop::Argument:
        return t.kind == IsisPftTok::Comma || t.kind == IsisPftTok::RParen;
    }
    return false;
}

// t must be the current token, since the bare form looks at the token after it. On true the index
// stands on the last token of the command, for x5 as for x 5, so one next() by the caller
// completes it. On false nothing has been consumed and t is still current.
bool IsisPftParser::spacingOf(const IsisPftToken& t, IsisPftAffix& affix)
{
    affix = IsisPftAffix{};
    affix.kind = IsisPftAffix::Spacing;
    switch (t.kind) {
    case IsisPftTok::Slash: affix.spacing = IsisPftItemKind::NewLine; return true;
    case IsisPftTok::Hash: affix.spacing = IsisPftItemKind::Hash; return true;
    case IsisPftTok::Percent: affix.spacing = IsisPftItemKind::Percent; return true;
    case IsisPftTok::Word: break;
    default: return false;
    }
    for (char16_t letter : {u'x', u'c'}) {
        int n = spacingCount(t.text, letter);
        const bool bare = t.text.size() == 1 && t.text.at(0).toLower().unicode() == letter;
        // Words such as mid or xyz fit neither letter and fall through to false. A lone x or c
        // goes on, and then a number must follow.
        if (n < 0 && !bare)
            continue;
        if (bare) {
            const IsisPftToken& num = peek(1);
            if (num.kind != IsisPftTok::Number)
                fail(num.pos, QStringLiteral("expected a number after '%1'").arg(t.text));
            bool ok = false;
            n = num.text.toInt(&ok);
            if (!ok)
                n = MaxSpacing + 1;
        }
        if (n > MaxSpacing)
            fail(t.pos, QStringLiteral("'%1' counts at most %2").arg(QChar(letter)).arg(MaxSpacing));
        if (bare)
            next(); // the number; the caller takes the letter
        affix.spacing = letter == u'x' ? IsisPftItemKind::Spaces : IsisPftItemKind::Column;
        affix.count = n;
        return true;
    }
    return false;
}

// Reads items until atStop and leaves the stopping token for the caller. Conditional and
// repeatable literals become part of a field: while fieldOpen is set they are suffixes of the last
// item, otherwise they wait in pending as prefixes of the next field. Thus v10"a"v20 gives "a" to
// v10, and v10,"a"v20 gives it to v20.
void IsisPftParser::parseItems(IsisPftItems& out, Stop stop)
{
    // Nested ifs, groups and arguments all come back through here, so this guard bounds the call
    // stack for each of them.
    DepthGuard guard(*this);
    std::vector<IsisPftAffix> pending; // prefix literals waiting for their field
    int pendingPos = -1;
    bool fieldOpen = false;            // suffix literals attach to out.back()

    auto checkNoPending = [&]() {
        if (!pending.empty())
            fail(pendingPos, QStringLiteral("a conditional or repeatable literal must stand next to a field"));
    };

    while (!atStop(stop)) {
        const IsisPftToken& t = peek();
        switch (t.kind) {
        case IsisPftTok::Comma:
            next();
            // A comma ends the claim of the previous field but keeps waiting prefixes: in "a",v10
            // the literal still belongs to v10.
            fieldOpen = false;
            continue;
        case IsisPftTok::Conditional:
        case IsisPftTok::Repeatable: {
            const IsisPftToken lit = next();
            IsisPftAffix a;
            a.kind = lit.kind == IsisPftTok::Conditional ? IsisPftAffix::Conditional
                                                         : IsisPftAffix::Repeatable;
            a.text = lit.text;
            // A '+' after a suffix is not taken here, because for a suffix the sign stands before
            // its literal: in v10|a|+|b| it belongs to |b|. To put |; |+ before v20 after another
            // field, a comma is needed: v10,|; |+v20.
            if (fieldOpen) {
                out.back().suffix.push_back(a);
                continue;
            }
            if (peek().kind == IsisPftTok::Plus) {
                if (a.kind != IsisPftAffix::Repeatable)
                    fail(peek().pos, QStringLiteral("'+' goes only with a |repeatable| literal"));
                next();
                a.plus = true;
            }
            // Remembers the first waiting literal, so that checkNoPending points at the start of
            // the stranded run.
            if (pending.empty())
                pendingPos = lit.pos;
            pending.push_back(a);
            continue;
        }
        case IsisPftTok::Plus: {
            const IsisPftToken plus = next();
            if (!fieldOpen || peek().kind != IsisPftTok::Repeatable)
                fail(plus.pos, QStringLiteral("'+' must stand between a field and a |repeatable| literal"));
            IsisPftAffix a;
            a.kind = IsisPftAffix::Repeatable;
            a.text = next().text;
            a.plus = true;
            out.back().suffix.push_back(a);
            continue;
        }
        case IsisPftTok::Unconditional: {
            checkNoPending();
            IsisPftItem it;
            it.kind = IsisPftItemKind::Literal;
            it.pos = t.pos;
            it.text = next().text;
            out.push_back(std::move(it));
            fieldOpen = false;
            continue;
        }
        case IsisPftTok::LParen:
            checkNoPending();
            parseGroup(out, next().pos);
            fieldOpen = false;
            continue;
        default:
            break;
        }

        IsisPftAffix spacing;
        if (spacingOf(t, spacing)) {
            const int pos = next().pos;
            fieldOpen = false;
            // Spacing after a waiting prefix joins that prefix list in the order written, so
            // "Title"/v10 stores the text and then the new line, both tied to v10. With nothing
            // waiting it is an item of its own.
            if (!pending.empty()) {
                pending.push_back(spacing);
            } else {
                IsisPftItem it;
                it.kind = spacing.spacing;
                it.pos = pos;
                it.count = spacing.count;
                out.push_back(std::move(it));
            }
            continue;
        }

        if (t.kind != IsisPftTok::Word) {
            if (t.kind == IsisPftTok::RParen)
                fail(t.pos, QStringLiteral("unexpected ')'"));
            fail(t.pos, QStringLiteral("unexpected '%1'").arg(m_source.mid(t.pos, t.end - t.pos)));
        }

        // Lower case is for matching; messages quote the word as it was written.
        const IsisPftToken word = t;
        const QString w = word.text.toLower();
        if (isFieldWord(w)) {
            next();
            IsisPftItem it;
            it.kind = IsisPftItemKind::Field;
            it.pos = word.pos;
            it.field = parseField(word);
            it.prefix = std::move(pending);
            // A moved-from vector has no guaranteed content, and pending is used again for the
            // next field.
            pending.clear();
            out.push_back(std::move(it));
            fieldOpen = true;
            continue;
        }
        // Any word other than a field cannot own the waiting prefixes, so they are refused before
        // the word is looked at.
        checkNoPending();
        fieldOpen = false;
        if (w == u"mpl" || w == u"mhl" || w == u"mdl" || w == u"mpu" || w == u"mhu" || w == u"mdu") {
            next();
            IsisPftItem it;
            it.kind = IsisPftItemKind::Mode;
            it.pos = word.pos;
            // The second letter picks the mode and the third the case: mhu is Heading with upper
            // set, mdl is Data without it.
            it.mode = w.at(1) == u'p' ? IsisPftMode::Proof
                    : w.at(1) == u'h' ? IsisPftMode::Heading
                                      : IsisPftMode::Data;
            it.upper = w.at(2) == u'u';
            out.push_back(std::move(it));
            continue;
        }
        if (w == u"if") {
            next();
            parseIf(out, word.pos);
            continue;
        }
        if (w == u"mfn") {
            next();
            IsisPftItem it;
            it.kind = IsisPftItemKind::Mfn;
            it.pos = word.pos;
            out.push_back(std::move(it));
            continue;
        }
        if (w == u"s" || w == u"left" || w == u"right" || w == u"mid" || w == u"replace"
            || w == u"f" || w == u"ref") {
            next();
            IsisPftItem it;
            it.kind = IsisPftItemKind::Value;
            it.pos = word.pos;
            // The word has to be consumed before this call, because parseFunction expects to stand
            // on the '('.
            it.expr = parseFunction(word);
            out.push_back(std::move(it));
            continue;
        }
        // These are valid functions in an expression, so they get a message of their own instead
        // of the one for an unknown command.
        if (w == u"val" || w == u"size" || w == u"nocc" || w == u"iocc" || w == u"instr"
            || w == u"l" || w == u"p" || w == u"a")
            fail(word.pos, QStringLiteral("'%1' gives %2; it cannot be output by itself")
                               .arg(word.text, QLatin1String(w == u"p" || w == u"a" ? "a condition" : "a number (use f(...))")));
        if (w == u"then" || w == u"else" || w == u"fi" || w == u"and" || w == u"or" || w == u"not")
            fail(word.pos, QStringLiteral("unexpected '%1'").arg(word.text));
        fail(word.pos, QStringLiteral("unknown command '%1'").arg(word.text));
    }
    // Catches a prefix with no field after it at the end of any body, such as the "a" in: if
    // p(v10) then "a" fi.
    checkNoPending();
}

// Called with the v word already consumed. Each part must start exactly where the last one ended,
// which end tracks; after a gap the selector is complete and the token is left to the caller.
// v10^a[2..last]*3.5 gives tag 10, subfield a, from 2, to Last, offset 3 and length 5.
IsisPftField IsisPftParser::parseField(const IsisPftToken& word)
{
    IsisPftField f;
    f.pos = word.pos;
    bool ok = false;
    const qlonglong tag = word.text.mid(1).toLongLong(&ok);
    // Too many digits for a 64-bit number clear ok and end in the same message as a tag out of
    // range.
    if (!ok || tag < 1 || tag > 65535)
        fail(word.pos, QStringLiteral("field tag must be 1 to 65535"));
    f.tag = int(tag);
    int end = word.end;
    auto adjacent = [&](IsisPftTok kind) {
        return peek().kind == kind && peek().pos == end;
    };
    auto takeNumber = [&](const char* what) {
        const IsisPftToken& n = peek();
        if (n.kind != IsisPftTok::Number || n.pos != end)
            fail(n.pos, QStringLiteral("expected %1").arg(QLatin1String(what)));
        bool good = false;
        const int v = n.text.toInt(&good);
        if (!good)
            fail(n.pos, QStringLiteral("number too large"));
        end = next().end;
        return v;
    };
    // Last is stored as -1, so refusing numbers below 1 also keeps a written bound from being
    // confused with it.
    auto takeBound = [&]() {
        if (peek().pos == end && isWord(peek(), "last")) {
            end = next().end;
            return int(IsisPftField::Last);
        }
        const int v = takeNumber("an occurrence number");
        if (v < 1)
            fail(f.pos, QStringLiteral("occurrences count from 1"));
        return v;
    };
    if (adjacent(IsisPftTok::Subfield)) {
        f.subfield = peek().text.at(0);
        end = next().end;
    }
    if (adjacent(IsisPftTok::LBracket)) {
        end = next().end;
        f.hasRange = true;
        f.from = takeBound();
        f.to = f.from;
        if (adjacent(IsisPftTok::DotDot)) {
            end = next().end;
            // [2..] has no upper bound, and [2] keeps to equal to from, which selects one
            // occurrence.
            if (adjacent(IsisPftTok::RBracket))
                f.to = IsisPftField::Open;
            else
                f.to = takeBound();
        }
        if (!adjacent(IsisPftTok::RBracket))
            fail(peek().pos, QStringLiteral("expected ']'"));
        end = next().end;
    }
    // The subfield may stand on either side of the brackets, so v10^a[1] and v10[1]^a compile
    // alike. The null test keeps a second one from replacing the first: in v10^a[1]^b the ^b is
    // left over and refused by the caller.
    if (f.subfield.isNull() && adjacent(IsisPftTok::Subfield)) {
        f.subfield = peek().text.at(0);
        end = next().end;
    }
    if (adjacent(IsisPftTok::Star)) {
        end = next().end;
        f.offset = takeNumber("an offset");
    }
    if (adjacent(IsisPftTok::Dot)) {
        end = next().end;
        f.length = takeNumber("a length");
    }
    return f;
}

void IsisPftParser::parseIf(IsisPftItems& out, int pos)
{
    IsisPftItem it;
    it.kind = IsisPftItemKind::If;
    it.pos = pos;
    it.expr = parseExpr();
    requireType(*it.expr, IsisPftType::Bool, "the condition of 'if'");
    expectWord("then");
    // An inner if consumes its own fi before this body goes on, so an else belongs to the
    // innermost if still open. A second else halts the else body and then fails the test for fi.
    parseItems(it.body, Stop::IfBody);
    if (isWord(peek(), "else")) {
        next();
        parseItems(it.elseBody, Stop::IfBody);
    }
    // Positions count from 0 internally; the one quoted in the message counts from 1.
    if (!isWord(peek(), "fi"))
        fail(peek().pos, QStringLiteral("expected 'fi' to close the 'if' at position %1").arg(pos + 1));
    next();
    out.push_back(std::move(it));
}

void IsisPftParser::parseGroup(IsisPftItems& out, int pos)
{
    // The counter sees through ifs and functions in between, so a group inside an if inside a
    // group is refused too.
    if (m_groupDepth > 0)
        fail(pos, QStringLiteral("a repeatable group cannot hold another group"));
    ++m_groupDepth;
    IsisPftItem it;
    it.kind = IsisPftItemKind::Group;
    it.pos = pos;
    parseItems(it.body, Stop::Group);
    // The body halts only at ')' or at the end, so this means the source ran out. The error points
    // at the opening parenthesis, where the mistake is easier to find.
    if (peek().kind != IsisPftTok::RParen)
        fail(pos, QStringLiteral("group not closed (missing ')')"));
    next();
    --m_groupDepth;
    collectTags(it.body, it.groupTags);
    // Leaves each tag once, in rising order: (v20,v10,v20) ends with 10 and 20.
    std::sort(it.groupTags.begin(), it.groupTags.end());
    it.groupTags.erase(std::unique(it.groupTags.begin(), it.groupTags.end()), it.groupTags.end());
    out.push_back(std::move(it));
}

void IsisPftParser::requireType(const IsisPftExpr& e, IsisPftType type, const QString& what) const
{
    if (e.type != type)
        fail(e.pos, QStringLiteral("%1 must be %2, not %3")
                        .arg(what, QLatin1String(typeName(type)), QLatin1String(typeName(e.type))));
}

// Enters the ladder of precedence at its loosest level: or, and, not, comparison, sum, product,
// unary minus, single value. Each level calls the next tighter one for its operands.
std::shared_ptr<IsisPftExpr> IsisPftParser::parseExpr()
{
    DepthGuard guard(*this);
    return parseOr();
}

std::shared_ptr<IsisPftExpr> IsisPftParser::parseLogical(const char* word, IsisPftExprKind kind, Level next)
{
    auto left = (this->*next)();
    // Without the operator the operand passes through with its type unchecked. That lets the same
    // ladder serve numbers and texts as well as conditions.
    if (!isWord(peek(), word))
        return left;
    const QString what = QStringLiteral("each side of '%1'").arg(QLatin1String(word));
    requireType(*left, IsisPftType::Bool, what);
    auto e = makeExpr(kind, IsisPftType::Bool, peek().pos);
    e->args.push_back(std::move(left));
    // The chain grows one node sideways: a or b or c becomes a single Or with three arguments, so
    // a long chain does not deepen the tree or the recursion.
    while (isWord(peek(), word)) {
        // The parameter next hides the method of the same name, hence this->.
        this->next();
        auto right = (this->*next)();
        requireType(*right, IsisPftType::Bool, what);
        e->args.push_back(std::move(right));
    }
    return e;
}

std::shared_ptr<IsisPftExpr> IsisPftParser::parseOr()
{
    return parseLogical("or", IsisPftExprKind::Or, &IsisPftParser::parseAnd);
}

std::shared_ptr<IsisPftExpr> IsisPftParser::parseAnd()
{
    return parseLogical("and", IsisPftExprKind::And, &IsisPftParser::parseNot);
}

// Binds looser than a comparison, so not val(v1) = 3 negates the whole comparison. It calls itself
// for not not and bypasses parseExpr, so it needs a depth guard of its own.
std::shared_ptr<IsisPftExpr> IsisPftParser::parseNot()
{
    if (isWord(peek(), "not")) {
        DepthGuard guard(*this);
        const int pos = next().pos;
        auto inner = parseNot();
        requireType(*inner, IsisPftType::Bool, "what follows 'not'");
        auto e = makeExpr(IsisPftExprKind::Not, IsisPftType::Bool, pos);
        e->args = {inner};
        return e;
    }
    return parseRelation();
}

std::shared_ptr<IsisPftExpr> IsisPftParser::parseRelation()
{
    auto left = parseSum();
    IsisPftOp op;
    bool contains = false;
    switch (peek().kind) {
    case IsisPftTok::Eq: op = IsisPftOp::Eq; break;
    case IsisPftTok::Ne: op = IsisPftOp::Ne; break;
    case IsisPftTok::Lt: op = IsisPftOp::Lt; break;
    case IsisPftTok::Le: op = IsisPftOp::Le; break;
    case IsisPftTok::Gt: op = IsisPftOp::Gt; break;
    case IsisPftTok::Ge: op = IsisPftOp::Ge; break;
    // For ':' the node kind carries the meaning; op is set only so that it has a value.
    case IsisPftTok::Colon: op = IsisPftOp::Eq; contains = true; break;
    default: return left;
    }
    const int pos = next().pos;
    // One comparison is taken and no more: in 1 < 2 < 3 the second '<' is left over and the caller
    // refuses it.
    auto right = parseSum();
    if (contains) {
        requireType(*left, IsisPftType::Str, "each side of ':'");
        requireType(*right, IsisPftType::Str, "each side of ':'");
    } else {
        if (left->type == IsisPftType::Bool)
            fail(left->pos, QStringLiteral("a condition cannot be compared"));
        requireType(*right, left->type, "the right side of the comparison");
    }
    auto e = makeExpr(contains ? IsisPftExprKind::Contains : IsisPftExprKind::Compare,
                      IsisPftType::Bool, pos);
    e->op = op;
    e->args = {left, right};
    return e;
}

// Keeps operators of equal rank in one node, with one entry in ops between each two args: 10-4-3
// gives args 10, 4, 3 and ops Sub, Sub, which left to right makes 3. In 2+3*4 the product is a
// node of its own and forms the second argument of the sum.
std::shared_ptr<IsisPftExpr> IsisPftParser::parseArithmetic(IsisPftTok first, IsisPftOp firstOp,
                                                            IsisPftTok second, IsisPftOp secondOp, Level next)
{
    auto left = (this->*next)();
    if (peek().kind != first && peek().kind != second)
        return left;
    const QString what = first == IsisPftTok::Plus ? QStringLiteral("each side of '+' and '-'")
                                                   : QStringLiteral("each side of '*' and '/'");
    requireType(*left, IsisPftType::Num, what);
    auto e = makeExpr(IsisPftExprKind::Arith, IsisPftType::Num, peek().pos);
    e->args.push_back(std::move(left));
    while (peek().kind == first || peek().kind == second) {
        const IsisPftToken& t = this->next();
        e->ops.push_back(t.kind == first ? firstOp : secondOp);
        auto right = (this->*next)();
        requireType(*right, IsisPftType::Num, what);
        e->args.push_back(std::move(right));
    }
    return e;
}

std::shared_ptr<IsisPftExpr> IsisPftParser::parseSum()
{
    return parseArithmetic(IsisPftTok::Plus, IsisPftOp::Add, IsisPftTok::Minus, IsisPftOp::Sub,
                           &IsisPftParser::parseProduct);
}

std::shared_ptr<IsisPftExpr> IsisPftParser::parseProduct()
{
    return parseArithmetic(IsisPftTok::Star, IsisPftOp::Mul, IsisPftTok::Slash, IsisPftOp::Div,
                           &IsisPftParser::parseUnary);
}

// Binds tighter than '*', so -2*3 is read as (-2)*3. The guard bounds a row of minus signs, which
// recurses without passing parseExpr.
std::shared_ptr<IsisPftExpr> IsisPftParser::parseUnary()
{
    if (peek().kind == IsisPftTok::Minus) {
        DepthGuard guard(*this);
        const int pos = next().pos;
        auto inner = parseUnary();
        requireType(*inner, IsisPftType::Num, "what follows '-'");
        auto e = makeExpr(IsisPftExprKind::Neg, IsisPftType::Num, pos);
        e->args = {inner};
        return e;
    }
    return parsePrimary();
}

std::shared_ptr<IsisPftExpr> IsisPftParser::parsePrimary()
{
    const IsisPftToken t = peek();
    switch (t.kind) {
    case IsisPftTok::Number: {
        next();
        QString digits = t.text;
        // The lexer splits a decimal into three tokens, joined here only when they touch. They are
        // joined as text because the zeros count: 1.05 must not become 1.5.
        if (peek().kind == IsisPftTok::Dot && peek().pos == t.end && peek(1).kind == IsisPftTok::Number
            && peek(1).pos == t.end + 1) {
            next();
            digits += QLatin1Char('.') + next().text;
        }
        auto e = makeExpr(IsisPftExprKind::Number, IsisPftType::Num, t.pos);
        e->number = digits.toDouble();
        return e;
    }
    case IsisPftTok::Unconditional: {
        next();
        auto e = makeExpr(IsisPftExprKind::Text, IsisPftType::Str, t.pos);
        e->text = t.text;
        return e;
    }
    case IsisPftTok::Conditional:
    case IsisPftTok::Repeatable:
        fail(t.pos, QStringLiteral("a text in a condition is written between single quotes"));
    case IsisPftTok::LParen: {
        next();
        // Parentheses leave no node behind; the inner expression and its type pass through as they
        // are.
        auto e = parseExpr();
        expect(IsisPftTok::RParen, "')'");
        return e;
    }
    case IsisPftTok::Word: {
        if (isFieldWord(t.text)) {
            next();
            // A field in an expression is a small format of one item, without prefix or suffix.
            // Literals around a field are possible in a text argument, which goes through
            // parseItems.
            auto e = makeExpr(IsisPftExprKind::Format, IsisPftType::Str, t.pos);
            IsisPftItem it;
            it.kind = IsisPftItemKind::Field;
            it.pos = t.pos;
            it.field = parseField(t);
            e->items.push_back(std::move(it));
            return e;
        }
        // Any other word is tried as a function, so a misplaced one such as then is reported as an
        // unknown function.
        next();
        return parseFunction(t);
    }
    case IsisPftTok::End:
        fail(t.pos, QStringLiteral("the format ends in the middle of a condition"));
    default:
        fail(t.pos, QStringLiteral("expected a value"));
    }
}

IsisPftField IsisPftParser::parseFieldArgument()
{
    const IsisPftToken t = peek();
    if (t.kind != IsisPftTok::Word || !isFieldWord(t.text))
        fail(t.pos, QStringLiteral("expected a field such as v10"));
    next();
    return parseField(t);
}

// A text argument is a format of its own, with literals, fields and ifs. A comma ends it, so
// several items separated by commas need s(...) around them: left(s(v10,v20),3).
std::shared_ptr<IsisPftExpr> IsisPftParser::parseTextArgument()
{
    auto e = makeExpr(IsisPftExprKind::Format, IsisPftType::Str, peek().pos);
    parseItems(e->items, Stop::Argument);
    if (e->items.empty())
        fail(e->pos, QStringLiteral("empty argument"));
    return e;
}

std::shared_ptr<IsisPftExpr> IsisPftParser::parseNumberArgument()
{
    auto e = parseExpr();
    requireType(*e, IsisPftType::Num, "this argument");
    return e;
}

std::shared_ptr<IsisPftExpr> IsisPftParser::parseFunction(const IsisPftToken& word)
{
    DepthGuard guard(*this);
    const QString w = word.text.toLower();
    const int pos = word.pos;
    // These two take no parentheses and so must return before the '(' is demanded below.
    if (w == u"iocc")
        return makeExpr(IsisPftExprKind::Iocc, IsisPftType::Num, pos);
    if (w == u"mfn")
        return makeExpr(IsisPftExprKind::Mfn, IsisPftType::Num, pos);

    // Arguments: F a field selector, T a text (a format up to ',' or ')'),
    // N a number, n an optional number, I items up to ')' (commas allowed).
    struct Spec {
        const char16_t* name;
        IsisPftExprKind kind;
        IsisPftType type;
        const char* args;
    };
    // A new function needs a row here and also its name in one of the word lists of parseItems,
    // which decide whether it may be output directly or gets the message about its type.
    static const Spec specs[] = {
        {u"p", IsisPftExprKind::Present, IsisPftType::Bool, "F"},
        {u"a", IsisPftExprKind::Absent, IsisPftType::Bool, "F"},
        {u"nocc", IsisPftExprKind::Nocc, IsisPftType::Num, "F"},
        {u"val", IsisPftExprKind::Val, IsisPftType::Num, "T"},
        {u"size", IsisPftExprKind::Size, IsisPftType::Num, "T"},
        {u"instr", IsisPftExprKind::Instr, IsisPftType::Num, "TT"},
        {u"l", IsisPftExprKind::Lookup, IsisPftType::Num, "T"},
        {u"s", IsisPftExprKind::Format, IsisPftType::Str, "I"},
        {u"left", IsisPftExprKind::Left, IsisPftType::Str, "TN"},
        {u"right", IsisPftExprKind::Right, IsisPftType::Str, "TN"},
        {u"mid", IsisPftExprKind::Mid, IsisPftType::Str, "TNN"},
        {u"replace", IsisPftExprKind::Replace, IsisPftType::Str, "TTT"},
        {u"f", IsisPftExprKind::Fmt, IsisPftType::Str, "Nnn"},
        {u"ref", IsisPftExprKind::Ref, IsisPftType::Str, "NI"},
    };
    const Spec* spec = nullptr;
    for (const Spec& s : specs)
        if (w == QStringView(s.name))
            spec = &s;
    if (!spec)
        fail(pos, QStringLiteral("unknown function '%1'").arg(word.text));
    if (peek().kind != IsisPftTok::LParen)
        fail(peek().pos, QStringLiteral("expected '(' after '%1'").arg(word.text));
    next();
    auto e = makeExpr(spec->kind, spec->type, pos);
    for (const char* a = spec->args; *a; ++a) {
        if (*a == 'n') {
            // Optional numbers come last in a row, so the first missing comma ends the argument
            // loop: f(3) leaves one entry in args, f(3,8,2) leaves three.
            if (peek().kind != IsisPftTok::Comma)
                break;
        } else if (a != spec->args) {
            expect(IsisPftTok::Comma, "','");
        }
        switch (*a) {
        case 'F':
            e->field = parseFieldArgument();
            break;
        case 'T':
            e->args.push_back(parseTextArgument());
            break;
        case 'n':
            // Takes the comma that was only peeked at above, then reads the number like a required
            // one.
            next();
            [[fallthrough]];
        case 'N':
            e->args.push_back(parseNumberArgument());
            break;
        case 'I': {
            // ref's format runs on the other record: groups start afresh there.
            const int savedGroups = m_groupDepth;
            // Inside ref a group is allowed even when ref itself stands in a group, whereas s(...)
            // keeps the current count and refuses it. The saved value must be put back, or the
            // rest of the outer group would accept a nested group.
            if (spec->kind == IsisPftExprKind::Ref)
                m_groupDepth = 0;
            parseItems(e->items, Stop::Format);
            m_groupDepth = savedGroups;
            break;
        }
        }
    }
    // Also catches surplus arguments: in size(v10,v20) the text ends at the comma, which is not
    // the ')' wanted here.
    expect(IsisPftTok::RParen, "')'");
    return e;
}
