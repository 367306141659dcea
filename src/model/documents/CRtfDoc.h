#pragma once

#include <QString>
#include <memory>

class CRtfGrpBody;
class CRtfGrpColorTable;
class CRtfGrpDocumentFormat;
class CRtfGrpFontTable;
class CRtfGrpHeader;
class CRtfGrpStyleSheetTable;
class CRtfTableRows;

// One generated RTF document: header, font and colour tables, style sheet, page
// set-up and a body of table rows, written in that order. The text is rebuilt
// only when asked for after a change. Characters above 127 come out as RTF
// escapes, so the text is plain ASCII.
class CRtfDoc {
public:
    CRtfDoc();
    ~CRtfDoc();
    CRtfDoc(const CRtfDoc&) = delete;
    CRtfDoc& operator=(const CRtfDoc&) = delete;

    QString Contents();
    bool Changed() const { return m_changed; }
    void setChanged(bool value) { m_changed = value; }
    QString StyleSheetFile() const;
    void setStyleSheetFile(const QString& value);
    bool StyleSheetOk() const;
    qint32 BottomMargin() const;
    void setBottomMargin(qint32 value);
    qint32 TopMargin() const;
    void setTopMargin(qint32 value);
    qint32 LeftMargin() const;
    void setLeftMargin(qint32 value);
    qint32 RightMargin() const;
    void setRightMargin(qint32 value);
    qint32 PageNumberStart() const;
    void setPageNumberStart(qint32 value);
    qint32 PageHeight() const;
    void setPageHeight(qint32 value);
    qint32 PageWidth() const;
    void setPageWidth(qint32 value);
    CRtfTableRows& TableRows();
    // Writes the text to the file as Windows-1252 bytes. A file that cannot be
    // written raises error 75 to the caller.
    void Commit(const QString& sPath);
    void LoadStyleSheetFromMemmory(const QString& sStyleSheet);
    void Refresh();
    qint32 getCellStyleBackColor(const QString& sName) const;
    // New groups in place of all but the style sheet. The document counts as
    // changed afterwards, so an empty result never shows the previous text.
    void ClearStructure();

    // For the model's elements.
    qint32 PrintableWidth() const;
    QString GetParagraphStyle(const QString& sName) const;
    QString GetCharacterStyle(const QString& sName) const;
    void NotifyChange() { m_changed = true; }

    CRtfGrpFontTable& FontTable() { return *m_fontTable; }
    CRtfGrpColorTable& ColorTable() { return *m_colorTable; }
    CRtfGrpStyleSheetTable& StyleSheet() { return *m_styleSheet; }
    CRtfGrpDocumentFormat& DocumentFormat() { return *m_documentFormat; }

private:
    void initAllGroups();
    void DestroyAllGroups();

    QString m_cached;
    bool m_changed = false;
    std::unique_ptr<CRtfGrpHeader> m_header;
    std::unique_ptr<CRtfGrpFontTable> m_fontTable;
    std::unique_ptr<CRtfGrpColorTable> m_colorTable;
    std::unique_ptr<CRtfGrpStyleSheetTable> m_styleSheet;
    std::unique_ptr<CRtfGrpDocumentFormat> m_documentFormat;
    std::unique_ptr<CRtfGrpBody> m_body;
};
