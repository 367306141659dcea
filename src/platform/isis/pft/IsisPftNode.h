#pragma once

#include <QString>
#include <memory>
#include <vector>

// The compiled form of a print format: a tree of items (what is output) and
// expressions (what conditions and functions compute). Built by IsisPftParser,
// run by IsisPftInterpreter. Positions are 0-based offsets into the source.

// A field selector: v<tag>[^x][[occurrences]][*offset][.length].
struct IsisPftField {
    static constexpr int Last = -1; // "last" as an occurrence bound
    int tag = 0;
    QChar subfield;         // null: the whole field
    bool hasRange = false;  // explicit [..]: ignores the group's occurrence
    int from = 1;           // 1-based, or Last
    int to = 1;             // 1-based, Last, or Open (no upper bound)
    static constexpr int Open = 0x7fffffff;
    int offset = 0;         // characters skipped
    int length = -1;        // -1: the rest
    int pos = 0;
};

enum class IsisPftItemKind {
    Field,      // field selector with its prefix and suffix literals
    Literal,    // 'unconditional'
    NewLine,    // /  new line unless the line is empty
    Hash,       // #  new line always
    Percent,    // %  drops the empty lines just output
    Spaces,     // xN
    Column,     // cN
    Mode,       // mpl mhl mdl mpu mhu mdu
    If,         // if .. then .. else .. fi
    Group,      // ( .. ) repeated per occurrence
    Value,      // a text function whose value is output (s, left, f, ref ...)
    Mfn,        // mfn: the record number in six digits
};

enum class IsisPftMode { Proof, Heading, Data };

// A literal or spacing command attached before or after a field selector.
struct IsisPftAffix {
    enum Kind { Conditional, Repeatable, Spacing };
    Kind kind = Conditional;
    QString text;                                   // literal text
    bool plus = false;                              // repeatable with "+"
    IsisPftItemKind spacing = IsisPftItemKind::NewLine; // for Spacing
    int count = 0;                                  // xN / cN
};

struct IsisPftExpr;
struct IsisPftItem;
using IsisPftItems = std::vector<IsisPftItem>;

struct IsisPftItem {
    IsisPftItemKind kind = IsisPftItemKind::Literal;
    int pos = 0;
    IsisPftField field;                      // Field
    std::vector<IsisPftAffix> prefix;        // Field
    std::vector<IsisPftAffix> suffix;        // Field
    QString text;                            // Literal
    int count = 0;                           // Spaces, Column
    IsisPftMode mode = IsisPftMode::Proof;   // Mode
    bool upper = false;                      // Mode
    std::shared_ptr<IsisPftExpr> expr;       // If (condition), Value
    IsisPftItems body;                       // If (then), Group
    IsisPftItems elseBody;                   // If
    std::vector<int> groupTags;              // Group: tags that decide its repetitions
};

enum class IsisPftType { Bool, Num, Str };

enum class IsisPftExprKind {
    Number,   // constant
    Text,     // 'literal'
    Format,   // items whose output is the value (field selectors, s(...), arguments)
    Present,  // p(field)
    Absent,   // a(field)
    Nocc,     // nocc(field)
    Iocc,
    Mfn,
    Val, Size, Instr, Lookup,           // numbers from texts
    Left, Right, Mid, Replace, Fmt, Ref, // texts
    Not, Neg,
    And, Or,  // every argument in turn: a chain of one operator is one node
    Compare,  // = <> < <= > >= on numbers or texts
    Contains, // :
    Arith,    // args[0] ops[0] args[1] ops[1] args[2] ..., left to right
};

enum class IsisPftOp { Eq, Ne, Lt, Le, Gt, Ge, Add, Sub, Mul, Div };

struct IsisPftExpr {
    IsisPftExprKind kind = IsisPftExprKind::Number;
    IsisPftType type = IsisPftType::Num;
    int pos = 0;
    double number = 0;
    QString text;
    IsisPftField field;       // Present, Absent, Nocc
    IsisPftItems items;       // Format, Ref (the format run on the other record)
    IsisPftOp op = IsisPftOp::Eq;   // Compare
    std::vector<IsisPftOp> ops;     // Arith
    std::vector<std::shared_ptr<IsisPftExpr>> args;
};
