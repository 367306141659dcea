/*
 * Turns the text of a print format into a flat token list in one pass from left to right. The
 * first character of a token picks its kind, and the character after it tells two-character
 * symbols from single ones. A successful run ends the list with an End token, which serves its
 * reader as a stop mark. A failed run stores position and message through fail and leaves the
 * tokens gathered so far in the list, so callers must go by the returned bool.
 */
#include "platform/isis/pft/IsisPftLexer.h"

namespace {

// ASCII letters only: an accented letter outside a literal starts no token and is reported as an
// unexpected character.
bool isWordStart(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_';
}

bool isWordChar(QChar c)
{
    const char16_t u = c.unicode();
    return isWordStart(c) || (u >= '0' && u <= '9');
}

bool isDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

bool isisPftLexerIsBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || u == '\t' || u == '\r' || u == '\n';
}

} // namespace

bool IsisPftLexer::fail(int pos, const QString& message)
{
    m_errorPos = pos;
    m_errorMessage = message;
    return false;
}

bool IsisPftLexer::tokenize(const QString& source, std::vector<IsisPftToken>& tokens)
{
    tokens.clear();
    const int n = int(source.size());
    int i = 0;
    auto push = [&tokens](IsisPftTok kind, int pos, int end, QString text = {}) {
        tokens.push_back(IsisPftToken{kind, pos, end, std::move(text)});
    };
    while (i < n) {
        const QChar c = source.at(i);
        if (isisPftLexerIsBlank(c)) {
            ++i;
            continue;
        }
        const int start = i;
        if (isWordStart(c)) {
            while (i < n && isWordChar(source.at(i)))
                ++i;
            // The spelling is kept, so whoever compares words must ignore case. Digits belong to
            // the word: x5 is one token, x 5 is a Word and a Number.
            push(IsisPftTok::Word, start, i, source.mid(start, i - start));
            continue;
        }
        if (isDigit(c)) {
            while (i < n && isDigit(source.at(i)))
                ++i;
            push(IsisPftTok::Number, start, i, source.mid(start, i - start));
            continue;
        }
        const char16_t u = c.unicode();
        if (u == '\'' || u == '"' || u == '|') {
            // There is no escape: the literal ends at the next character equal to its opener, so
            // it can hold the other two quote characters but not its own.
            const int close = int(source.indexOf(c, start + 1));
            if (close < 0)
                return fail(start, QStringLiteral("literal not closed (missing %1)").arg(c));
            const IsisPftTok kind = u == '\'' ? IsisPftTok::Unconditional
                                  : u == '"'  ? IsisPftTok::Conditional
                                              : IsisPftTok::Repeatable;
            // pos and end cover the quotes, text leaves them out: 'ab' at position 4 gives pos 4,
            // end 8 and text ab.
            push(kind, start, close + 1, source.mid(start + 1, close - start - 1));
            i = close + 1;
            continue;
        }
        if (u == '^') {
            if (i + 1 < n && (isWordChar(source.at(i + 1)) && source.at(i + 1) != u'_')) {
                push(IsisPftTok::Subfield, start, i + 2, QString(source.at(i + 1)));
                i += 2;
                continue;
            }
            return fail(start, QStringLiteral("'^' must be followed by a subfield letter or digit"));
        }
        // At the end of the source this is a null character, which matches none of the second
        // characters tested below.
        const QChar next = i + 1 < n ? source.at(i + 1) : QChar();
        auto two = [&](IsisPftTok kind) {
            push(kind, start, start + 2);
            i += 2;
        };
        auto one = [&](IsisPftTok kind) {
            push(kind, start, start + 1);
            i += 1;
        };
        switch (u) {
        case '(': one(IsisPftTok::LParen); break;
        case ')': one(IsisPftTok::RParen); break;
        case '[': one(IsisPftTok::LBracket); break;
        case ']': one(IsisPftTok::RBracket); break;
        case ',': one(IsisPftTok::Comma); break;
        case '/': one(IsisPftTok::Slash); break;
        case '#': one(IsisPftTok::Hash); break;
        case '%': one(IsisPftTok::Percent); break;
        case '+': one(IsisPftTok::Plus); break;
        case '-': one(IsisPftTok::Minus); break;
        case '*': one(IsisPftTok::Star); break;
        case ':': one(IsisPftTok::Colon); break;
        case '=': one(IsisPftTok::Eq); break;
        case '.':
            // A run of digits stops at a dot, so 1..3 arrives as Number, DotDot, Number and 2.5 as
            // Number, Dot, Number.
            if (next == u'.')
                two(IsisPftTok::DotDot);
            else
                one(IsisPftTok::Dot);
            break;
        case '<':
            if (next == u'=')
                two(IsisPftTok::Le);
            else if (next == u'>')
                two(IsisPftTok::Ne);
            else
                one(IsisPftTok::Lt);
            break;
        case '>':
            if (next == u'=')
                two(IsisPftTok::Ge);
            else
                one(IsisPftTok::Gt);
            break;
        default:
            return fail(start, QStringLiteral("unexpected character '%1'").arg(c));
        }
    }
    push(IsisPftTok::End, n, n);
    return true;
}
