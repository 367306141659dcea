#pragma once

#include <QString>
#include <memory>

class QTextCharFormat;
class QTextDocument;

// The Symbol font draws its own characters at the codes of a code page: text
// in it holds "¢" where it shows a prime. Only the editor's font knows that;
// a web page, a Word file, a PDF's text or plain text need the Unicode
// characters themselves, in a font that has them.
namespace WpSymbolFont {

// The Unicode character of a Symbol code (0x20 to 0xFE); 0 for a code the font leaves empty.
char16_t unicodeOf(int code);
// Whether a character format's text is in the Symbol font.
bool isSymbolFont(const QTextCharFormat& format);
// Symbol-font text as Unicode. Each character is read as its code: the code
// page's character, or the private-use form (U+F020 to U+F0FF) other programs
// write; a character with no Symbol code stays as it is.
QString toUnicode(const QString& symbolText);
// Symbol-font text from another program as the editor keeps it: the
// private-use forms (U+F020 to U+F0FF), which no font here draws, as the code
// page's characters at their codes.
QString fromPrivateUse(const QString& symbolText);
// The family the Unicode characters are written in: installed with the
// program and holding them (but for two pieces of large brackets' lines,
// which the renderers take from another font).
QString unicodeFamily();

// Rewrites the document's Symbol-font text as Unicode characters in the
// family above, every other property of the text kept; whether it had any.
bool toUnicode(QTextDocument* doc);

// The document as an export writes it: the document itself, or a copy with
// its Symbol-font text in Unicode when it has any.
class ExportedDocument {
public:
    explicit ExportedDocument(const QTextDocument* doc);
    ~ExportedDocument();
    ExportedDocument(const ExportedDocument&) = delete;
    ExportedDocument& operator=(const ExportedDocument&) = delete;
    const QTextDocument* get() const { return m_copy ? m_copy.get() : m_doc; }

private:
    const QTextDocument* m_doc;
    std::unique_ptr<QTextDocument> m_copy;
};

} // namespace WpSymbolFont
