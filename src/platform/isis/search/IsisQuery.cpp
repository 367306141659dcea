#include "platform/isis/search/IsisQuery.h"

#include "platform/isis/pft/IsisUpperCase.h"
#include "platform/isis/search/IsisInvertedFile.h"

#include <algorithm>
#include <iterator>

struct IsisQuery::Node {
    enum Kind { Term, Or, And, AndNot };
    Kind kind = Term;
    QString key;
    bool truncated = false;
    std::vector<int> tags; // empty: every tag
    // Operands of Or/And/AndNot: a chain of one operator is one node, so a
    // long chain is no deep tree.
    std::vector<std::unique_ptr<Node>> operands;
};

namespace {

struct QueryError {
    int pos;
    QString message;
};

bool isOperator(QChar c)
{
    return c == u'+' || c == u'*' || c == u'^' || c == u'(' || c == u')' || c == u'"';
}

// The postings of a and b (each in record order) of the records both name,
// in record order, each once: one pass over both.
void bothRecords(const std::vector<IsisPosting>& a, const std::vector<IsisPosting>& b, std::vector<IsisPosting>& out)
{
    out.clear();
    auto i = a.begin(), j = b.begin();
    while (i != a.end() && j != b.end()) {
        if (i->mfn < j->mfn) {
            i = std::lower_bound(i, a.end(), j->mfn, [](const IsisPosting& p, int mfn) { return p.mfn < mfn; });
            continue;
        }
        if (j->mfn < i->mfn) {
            j = std::lower_bound(j, b.end(), i->mfn, [](const IsisPosting& p, int mfn) { return p.mfn < mfn; });
            continue;
        }
        const int mfn = i->mfn;
        auto iEnd = i, jEnd = j;
        while (iEnd != a.end() && iEnd->mfn == mfn)
            ++iEnd;
        while (jEnd != b.end() && jEnd->mfn == mfn)
            ++jEnd;
        std::set_union(i, iEnd, j, jEnd, std::back_inserter(out));
        i = iEnd;
        j = jEnd;
    }
}

// How many postings std::set_union makes of a and b (both sorted).
size_t unionSize(const std::vector<IsisPosting>& a, const std::vector<IsisPosting>& b)
{
    size_t n = 0;
    auto i = a.begin(), j = b.begin();
    for (; i != a.end() && j != b.end(); ++n) {
        if (*i < *j) {
            ++i;
        } else if (*j < *i) {
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    return n + size_t(a.end() - i) + size_t(b.end() - j);
}

// a ∪ b into a, both sorted, as std::set_union makes it (a posting in both
// once), merged from the back so that no third copy is made. a takes b's
// size more when it has the room already; else the union's exact size is
// counted first, so that postings in both (a key repeated in an "or") take
// no room.
void uniteInto(std::vector<IsisPosting>& a, const std::vector<IsisPosting>& b)
{
    if (b.empty())
        return;
    const size_t kept = a.size();
    size_t size = kept + b.size();
    if (a.capacity() < size) {
        size = unionSize(a, b);
        a.reserve(size);
    }
    a.resize(size);
    IsisPosting* const begin = a.data();
    IsisPosting* to = begin + size;
    const IsisPosting* i = begin + kept;
    const IsisPosting* j = b.data() + b.size();
    // Writing stays at or after reading: to - i is what of b is left, less
    // the postings in both still ahead when the size was counted exactly.
    while (j != b.data() && i != begin) {
        if (j[-1] < i[-1]) {
            *--to = *--i;
        } else if (i[-1] < j[-1]) {
            *--to = *--j;
        } else {
            *--to = *--i;
            --j;
        }
    }
    to = std::copy_backward(b.data(), j, to);
    // Postings in both leave a gap between a's untouched head and the rest.
    if (to != i)
        a.erase(a.begin() + (i - begin), a.begin() + (to - begin));
}

// Drops the postings of `postings` whose record `without` names (both in
// record order): one pass over both.
void dropRecords(std::vector<IsisPosting>& postings, const std::vector<IsisPosting>& without)
{
    auto m = without.begin();
    std::erase_if(postings, [&](const IsisPosting& p) {
        while (m != without.end() && m->mfn < p.mfn)
            ++m;
        return m != without.end() && m->mfn == p.mfn;
    });
}

} // namespace

IsisQuery::IsisQuery() = default;
IsisQuery::~IsisQuery() = default;

void IsisQuery::fail(int pos, const QString& message)
{
    throw QueryError{pos, message};
}

void IsisQuery::skipBlanks()
{
    while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
        ++m_pos;
}

bool IsisQuery::parse(const QString& expression)
{
    m_text = expression;
    m_pos = 0;
    m_root.reset();
    m_errorPos = 0;
    m_errorMessage.clear();
    try {
        skipBlanks();
        if (m_pos >= m_text.size())
            return true;
        m_root = parseOr(0);
        skipBlanks();
        if (m_pos < m_text.size())
            fail(m_pos, m_text.at(m_pos) == u')' ? QStringLiteral("unexpected ')'")
                                                 : QStringLiteral("expected an operator (+, * or ^)"));
    } catch (const QueryError& e) {
        m_root.reset();
        m_errorPos = e.pos;
        m_errorMessage = QStringLiteral("search error at position %1: %2").arg(e.pos + 1).arg(e.message);
        return false;
    }
    return true;
}

std::unique_ptr<IsisQuery::Node> IsisQuery::parseChain(char16_t op, int kind, Level next, int depth)
{
    auto first = (this->*next)(depth);
    skipBlanks();
    if (m_pos >= m_text.size() || m_text.at(m_pos) != op)
        return first;
    auto node = std::make_unique<Node>();
    node->kind = Node::Kind(kind);
    node->operands.push_back(std::move(first));
    for (; m_pos < m_text.size() && m_text.at(m_pos) == op; skipBlanks()) {
        ++m_pos;
        node->operands.push_back((this->*next)(depth));
    }
    return node;
}

std::unique_ptr<IsisQuery::Node> IsisQuery::parseOr(int depth)
{
    return parseChain(u'+', Node::Or, &IsisQuery::parseAnd, depth);
}

std::unique_ptr<IsisQuery::Node> IsisQuery::parseAnd(int depth)
{
    return parseChain(u'*', Node::And, &IsisQuery::parseNot, depth);
}

std::unique_ptr<IsisQuery::Node> IsisQuery::parseNot(int depth)
{
    return parseChain(u'^', Node::AndNot, &IsisQuery::parsePrimary, depth);
}

std::unique_ptr<IsisQuery::Node> IsisQuery::parsePrimary(int depth)
{
    skipBlanks();
    if (m_pos >= m_text.size())
        fail(m_pos, QStringLiteral("the expression ends where a term was expected"));
    if (m_text.at(m_pos) == u'(') {
        if (depth >= MaxDepth)
            fail(m_pos, QStringLiteral("parentheses nested too deep"));
        const int open = m_pos++;
        auto inner = parseOr(depth + 1);
        skipBlanks();
        if (m_pos >= m_text.size() || m_text.at(m_pos) != u')')
            fail(open, QStringLiteral("'(' not closed"));
        ++m_pos;
        return inner;
    }
    return parseTerm();
}

std::unique_ptr<IsisQuery::Node> IsisQuery::parseTerm()
{
    const int start = m_pos;
    const int n = int(m_text.size());
    auto node = std::make_unique<Node>();
    QString term;
    if (m_text.at(m_pos) == u'"') {
        const int close = int(m_text.indexOf(u'"', m_pos + 1));
        if (close < 0)
            fail(start, QStringLiteral("quoted term not closed"));
        term = m_text.mid(m_pos + 1, close - m_pos - 1);
        m_pos = close + 1;
        if (m_pos < n && m_text.at(m_pos) == u'$') {
            node->truncated = true;
            ++m_pos;
        }
    } else {
        if (isOperator(m_text.at(m_pos)))
            fail(m_pos, QStringLiteral("expected a term"));
        int end = m_pos;
        while (end < n && !isOperator(m_text.at(end))) {
            if (m_text.at(end) == u'/') {
                int k = end + 1;
                while (k < n && m_text.at(k).isSpace())
                    ++k;
                if (k < n && m_text.at(k) == u'(')
                    break; // a qualifier follows
            }
            ++end;
        }
        term = m_text.mid(m_pos, end - m_pos).trimmed();
        m_pos = end;
        if (term.endsWith(u'$')) {
            node->truncated = true;
            term.chop(1);
            term = term.trimmed();
        }
    }
    if (term.isEmpty())
        fail(start, QStringLiteral("empty term"));
    node->key = IsisUpperCase::apply(term);

    // "/(tag,tag)"
    int k = m_pos;
    while (k < n && m_text.at(k).isSpace())
        ++k;
    if (k < n && m_text.at(k) == u'/') {
        m_pos = k + 1;
        skipBlanks();
        if (m_pos >= n || m_text.at(m_pos) != u'(')
            fail(m_pos, QStringLiteral("expected '(' after '/'"));
        const int open = m_pos++;
        for (;;) {
            skipBlanks();
            int end = m_pos;
            while (end < n && m_text.at(end).isDigit())
                ++end;
            bool ok = false;
            const int tag = m_text.mid(m_pos, end - m_pos).toInt(&ok);
            if (!ok || tag < 1 || tag > 65535)
                fail(m_pos, QStringLiteral("expected a field tag"));
            node->tags.push_back(tag);
            m_pos = end;
            skipBlanks();
            if (m_pos < n && m_text.at(m_pos) == u',') {
                ++m_pos;
                continue;
            }
            if (m_pos < n && m_text.at(m_pos) == u')') {
                ++m_pos;
                break;
            }
            fail(m_pos < n ? m_pos : open, QStringLiteral("qualifier not closed"));
        }
        std::sort(node->tags.begin(), node->tags.end());
    }
    return node;
}

void IsisQuery::evaluate(const IsisInvertedFile& file, std::vector<IsisPosting>& out) const
{
    out.clear();
    if (m_root)
        evaluate(*m_root, file, out);
}

void IsisQuery::evaluate(const Node& node, const IsisInvertedFile& file, std::vector<IsisPosting>& out) const
{
    out.clear();
    if (node.kind == Node::Term) {
        if (node.truncated) {
            file.prefixPostings(node.key, out);
        } else {
            file.postings(node.key, out);
        }
        if (!node.tags.empty()) {
            std::erase_if(out, [&node](const IsisPosting& p) {
                return !std::binary_search(node.tags.begin(), node.tags.end(), p.tag);
            });
        }
        return;
    }
    // The operands one at a time, so memory stays within one operand's
    // result and the running one. An "or" makes room at once for the
    // operands that are plain keys (each key once: a repeated one adds nothing).
    std::vector<IsisPosting> operand;
    std::vector<IsisPosting> merged;
    size_t room = 0;
    if (node.kind == Node::Or) {
        std::vector<QString> keys;
        for (const auto& child : node.operands)
            if (child->kind == Node::Term && !child->truncated && child->tags.empty())
                keys.push_back(child->key);
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        for (const QString& key : keys)
            room += file.postingBound(key);
    }
    emptyWithRoom(out, room);
    bool first = true;
    for (const auto& child : node.operands) {
        if (!first && out.empty() && node.kind != Node::Or)
            break; // nothing can come back
        if (first) {
            evaluate(*child, file, out);
            first = false;
            continue;
        }
        evaluate(*child, file, operand);
        switch (node.kind) {
        case Node::Or:
            uniteInto(out, operand);
            break;
        case Node::AndNot:
            dropRecords(out, operand);
            break;
        case Node::And:
            bothRecords(out, operand, merged);
            out.swap(merged);
            break;
        case Node::Term:
            break;
        }
    }
}

void IsisQuery::records(const std::vector<IsisPosting>& postings, std::vector<int>& mfns)
{
    mfns.clear();
    for (const IsisPosting& p : postings)
        if (mfns.empty() || mfns.back() != p.mfn)
            mfns.push_back(p.mfn);
}
