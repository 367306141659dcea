/*
 * Declares a recursive-descent parser that reads a token list through a cursor, m_index. One group
 * of methods appends items to a list the caller owns; the other returns shared expression nodes,
 * with the operators split over levels that a Level pointer links together. Cursor, depth and
 * error are members, so one object handles one parse at a time.
 */
#pragma once

#include "platform/isis/pft/IsisPftLexer.h"
#include "platform/isis/pft/IsisPftNode.h"

#include <QString>
#include <vector>

// Compiles a print format into its item tree (IsisPftNode.h). On a syntax
// error parse() is false and errorPos()/errorMessage() say where and what.
class IsisPftParser {
public:
    bool parse(const QString& source, IsisPftItems& items);

    int errorPos() const { return m_errorPos; }
    // A reference to the parser's own string: copy it to keep it longer than the parser.
    const QString& errorMessage() const { return m_errorMessage; }

    // Deeper nesting of groups, conditions and functions is refused.
    static constexpr int MaxDepth = 64;
    // The largest count of an x or c command.
    static constexpr int MaxSpacing = 1000;

private:
    // Tells parseItems what ends the list it reads, so the same method can serve the whole format
    // and the nested parts.
    enum class Stop { End, Group, IfBody, Argument, Format };

    const IsisPftToken& peek(int ahead = 0) const;
    const IsisPftToken& next();
    bool isWord(const IsisPftToken& t, const char* lowerWord) const;
    // It does not return, so callers need no error path after it. Being const, it cannot set
    // m_errorPos or m_errorMessage itself.
    [[noreturn]] void fail(int pos, const QString& message) const;
    void expect(IsisPftTok kind, const char* what);
    void expectWord(const char* lowerWord);

    void parseItems(IsisPftItems& out, Stop stop);
    bool atStop(Stop stop) const;
    IsisPftField parseField(const IsisPftToken& word);
    bool spacingOf(const IsisPftToken& t, IsisPftAffix& affix);
    void parseIf(IsisPftItems& out, int pos);
    void parseGroup(IsisPftItems& out, int pos);

    using Level = std::shared_ptr<IsisPftExpr> (IsisPftParser::*)();
    std::shared_ptr<IsisPftExpr> parseExpr();
    // The operator word, node kind and next level are arguments, so one body can serve several
    // word operators.
    std::shared_ptr<IsisPftExpr> parseLogical(const char* word, IsisPftExprKind kind, Level next);
    std::shared_ptr<IsisPftExpr> parseArithmetic(IsisPftTok first, IsisPftOp firstOp, IsisPftTok second,
                                                 IsisPftOp secondOp, Level next);
    std::shared_ptr<IsisPftExpr> parseOr();
    std::shared_ptr<IsisPftExpr> parseAnd();
    std::shared_ptr<IsisPftExpr> parseNot();
    std::shared_ptr<IsisPftExpr> parseRelation();
    std::shared_ptr<IsisPftExpr> parseSum();
    std::shared_ptr<IsisPftExpr> parseProduct();
    std::shared_ptr<IsisPftExpr> parseUnary();
    std::shared_ptr<IsisPftExpr> parsePrimary();
    std::shared_ptr<IsisPftExpr> parseFunction(const IsisPftToken& word);
    std::shared_ptr<IsisPftExpr> parseTextArgument();
    std::shared_ptr<IsisPftExpr> parseNumberArgument();
    IsisPftField parseFieldArgument();
    void requireType(const IsisPftExpr& e, IsisPftType type, const QString& what) const;

    // The destructor gives the level back however the scope is left, by an exception too, so
    // m_depth stays balanced.
    struct DepthGuard {
        explicit DepthGuard(IsisPftParser& p);
        ~DepthGuard() { --m_parser.m_depth; }
        IsisPftParser& m_parser;
    };

    QString m_source;
    std::vector<IsisPftToken> m_tokens;
    size_t m_index = 0;
    int m_depth = 0;
    int m_groupDepth = 0;
    int m_errorPos = 0;
    QString m_errorMessage;
};
