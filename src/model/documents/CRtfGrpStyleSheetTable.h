#pragma once

#include <QString>
#include <vector>

class CRtfDoc;

// The style-sheet group of a document: paragraph, character and cell styles read
// from a style-sheet text, looked up by name and written as "\stylesheet".
class CRtfGrpStyleSheetTable {
public:
    void Create(CRtfDoc* parent);
    void Destroy() { m_parent = nullptr; }
    CRtfDoc* Parent() const { return m_parent; }

    void loadStyleSheetFromMemory(const QString& sBuff);
    QString StyleSheetFile() const { return m_styleSheetFile; }
    // Reads the file when it exists; without it the table holds no style.
    void setStyleSheetFile(const QString& sNewValue);
    bool IsStyleDefined() const { return m_isStyleDefined; }

    // "\s" + number + format + " "; an unknown name gives the first paragraph
    // style with the number 0.
    QString GetParagraphStyle(const QString& sName) const;
    // "\cs" + number + format + " "; "" for an unknown name. Character styles are
    // numbered on from the paragraph styles, never sharing a number with one.
    QString GetCharacterStyle(const QString& sName) const;
    // The colour-table position of a cell style's colour; 0 when unknown.
    qint32 getCellStyleBackColor(const QString& sName) const;
    QString GetMarkedFieldStyle(const QString& sFieldData) const;

    QString Contents() const;

    // Checks that the braces of a style-sheet text pair up (error 31037 otherwise).
    static void checkBraces(const QString& text);

    struct Style {
        QString name;
        QString styleDef;
        QString format;
        QString additive;
        QString basedOn;
        QString next;
        bool hasDef = false, hasFormat = false, hasAdditive = false, hasBasedOn = false,
             hasNext = false;
        bool hasSubfields = false; // a name alone is never found by a lookup
    };

private:
    void clear();
    void parse(const QString& text);
    void markChanged();
    static qint32 find(const std::vector<Style>& list, const QString& name);
    // RTF has one number space for all styles: character styles follow the paragraph styles.
    qint32 characterStyleNumber(qint32 position) const;

    CRtfDoc* m_parent = nullptr;
    std::vector<Style> m_paragraphStyles;
    std::vector<Style> m_characterStyles;
    std::vector<Style> m_cellStyles;
    QString m_styleSheetFile;
    bool m_isStyleDefined = false;
};
