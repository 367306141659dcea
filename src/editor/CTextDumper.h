#pragma once

#include <QString>
#include <memory>

class CTextConverter;

// Holds one document and writes it to a file as RTF, plain text, HTML or the
// word processor's native format.
class CTextDumper {
public:
    CTextDumper();
    ~CTextDumper();

    QString AsRtf();
    void setAsRtf(const QString& anRtfText);
    QString AsAnsi();
    void setAsAnsi(const QString& anAsciiText);
    QString asHtml();
    void setAsHtml(const QString& anHTMLText);
    QString AsTxText();
    void setAsTxText(const QString& anTxTextText);

    // An existing file is replaced. False only when it could not be removed; a
    // failed write is reported by the file routines themselves.
    bool dumpToRtf(const QString& aPath);
    bool dumpToAscii(const QString& aPath);
    bool dumpToTxText(const QString& aPath);
    bool dumpToHTML(const QString& aPath);

private:
    bool dump(const QString& aPath, const QString& text, const char* procedure);

    std::unique_ptr<CTextConverter> m_converter;
};
