#pragma once

#include "platform/isis/search/IsisPosting.h"

#include <QString>
#include <memory>
#include <vector>

class IsisInvertedFile;

// A search expression of the classic ISIS search language: terms joined by
// "+" (or), "*" (and) and "^" (and not), with parentheses; a term ending in
// "$" finds every key that begins with it; "/(tag,...)" after a term keeps
// only its postings of those tags. Precedence, tightest first: "^", "*", "+".
// A term is the text up to the next operator or parenthesis, blanks at its
// ends dropped; a term in double quotes may hold any character but the quote.
// Terms are upper-cased the ISIS way, as keys are.
class IsisQuery {
public:
    IsisQuery();
    ~IsisQuery();

    // False on a malformed expression (errorPosition() counts from 1). A blank
    // expression is valid and finds nothing.
    bool parse(const QString& expression);
    int errorPosition() const { return m_errorPos + 1; }
    const QString& errorMessage() const { return m_errorMessage; }

    // The postings of the records found, in record order.
    void evaluate(const IsisInvertedFile& file, std::vector<IsisPosting>& out) const;

    // The distinct record numbers of postings in record order.
    static void records(const std::vector<IsisPosting>& postings, std::vector<int>& mfns);

    static constexpr int MaxDepth = 64;

private:
    struct Node;
    using Level = std::unique_ptr<Node> (IsisQuery::*)(int);
    std::unique_ptr<Node> parseChain(char16_t op, int kind, Level next, int depth);
    std::unique_ptr<Node> parseOr(int depth);
    std::unique_ptr<Node> parseAnd(int depth);
    std::unique_ptr<Node> parseNot(int depth);
    std::unique_ptr<Node> parsePrimary(int depth);
    std::unique_ptr<Node> parseTerm();
    void skipBlanks();
    [[noreturn]] void fail(int pos, const QString& message);
    void evaluate(const Node& node, const IsisInvertedFile& file, std::vector<IsisPosting>& out) const;

    QString m_text;
    int m_pos = 0;
    std::unique_ptr<Node> m_root;
    int m_errorPos = 0;
    QString m_errorMessage;
};
