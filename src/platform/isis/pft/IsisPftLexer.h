#pragma once

#include <QString>
#include <vector>

enum class IsisPftTok {
    End,
    Word,          // letters, digits, "_": v10, mhl, if, x5, left...
    Number,        // digits
    Subfield,      // ^x
    Unconditional, // 'text'
    Conditional,   // "text"
    Repeatable,    // |text|
    LParen, RParen, LBracket, RBracket, Comma,
    Slash, Hash, Percent, Plus, Minus, Star, Dot, DotDot, Colon,
    Eq, Ne, Lt, Le, Gt, Ge,
};

struct IsisPftToken {
    IsisPftTok kind = IsisPftTok::End;
    int pos = 0;   // first character, 0-based
    int end = 0;   // one past the last character
    QString text;  // Word (as written), Number, literal contents, subfield letter
};

// Cuts a print format into tokens. Blanks, tabs and line breaks separate tokens
// and are otherwise ignored; literal texts are kept exactly.
class IsisPftLexer {
public:
    // False on an unterminated literal or a character that no token starts
    // with; errorPos and errorMessage then say where and what.
    bool tokenize(const QString& source, std::vector<IsisPftToken>& tokens);

    int errorPos() const { return m_errorPos; }
    const QString& errorMessage() const { return m_errorMessage; }

private:
    bool fail(int pos, const QString& message);

    int m_errorPos = 0;
    QString m_errorMessage;
};
