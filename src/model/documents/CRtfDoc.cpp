/*
 * Builds one RTF text from six groups and keeps the result in m_cached. m_changed decides whether
 * Contents and Commit rebuild the text through Refresh or reuse the cached one. The cache holds
 * the text without its outer braces, so both callers add them on the way out. The style sheet
 * group lives as long as the document, while ClearStructure swaps the other five for new ones, so
 * references to those must be fetched again afterwards.
 */
#include "model/documents/CRtfDoc.h"

#include "AppVersion.h"
#include "core/GSafeFile.h"
#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "model/documents/CRtfGrpBody.h"
#include "model/documents/CRtfGrpColorTable.h"
#include "model/documents/CRtfGrpDocumentFormat.h"
#include "model/documents/CRtfGrpFontTable.h"
#include "model/documents/CRtfGrpHeader.h"
#include "model/documents/CRtfGrpStyleSheetTable.h"
#include "model/documents/CRtfTableRows.h"
#include "model/documents/GRtf.h"


namespace {

// "Path/File access error".
constexpr qint32 kAccessError = 75;

} // namespace

CRtfDoc::CRtfDoc()
{
    // The style sheet is made here and not in initAllGroups, because ClearStructure calls that
    // method again and a loaded style sheet has to survive it.
    initAllGroups();
    m_styleSheet = std::make_unique<CRtfGrpStyleSheetTable>();
    m_styleSheet->Create(this);
}

CRtfDoc::~CRtfDoc()
{
    DestroyAllGroups();
}

void CRtfDoc::initAllGroups()
{
    // Assigning to the pointers frees any earlier groups. All five exist before the first Create
    // runs, so a Create that reaches back through the document finds the new groups.
    m_header = std::make_unique<CRtfGrpHeader>();
    m_fontTable = std::make_unique<CRtfGrpFontTable>();
    m_colorTable = std::make_unique<CRtfGrpColorTable>();
    m_documentFormat = std::make_unique<CRtfGrpDocumentFormat>();
    m_body = std::make_unique<CRtfGrpBody>();
    m_header->Create(this);
    m_fontTable->Create(this);
    m_colorTable->Create(this);
    m_documentFormat->Create(this);
    m_body->Create(this);
}

// Calls Destroy while all groups still exist; the unique_ptr members free the objects only after
// the destructor's body has ended.
void CRtfDoc::DestroyAllGroups()
{
    guardedRelease("CRtfDoc", "DestroyAllGroups", [&] {
        if (m_header)
            m_header->Destroy();
        if (m_fontTable)
            m_fontTable->Destroy();
        if (m_colorTable)
            m_colorTable->Destroy();
        if (m_styleSheet)
            m_styleSheet->Destroy();
        if (m_documentFormat)
            m_documentFormat->Destroy();
        if (m_body)
            m_body->Destroy();
    });
}

QString CRtfDoc::Contents()
{
    return guarded("CRtfDoc", "Contents", QString(), [&] {
        if (m_changed)
            Refresh();
        QString out;
        out.reserve(m_cached.size() + 2);
        out += QLatin1Char('{');
        out += m_cached;
        out += QLatin1Char('}');
        return out;
    });
}

// Rebuilds without looking at m_changed; Contents and Commit test it first. The text grows in a
// local string, so if a group throws, m_cached keeps its old value and m_changed stays set, and
// the next request tries again.
void CRtfDoc::Refresh()
{
    guarded("CRtfDoc", "Refresh", [&] {
        QString text;
        text.reserve(m_cached.size() + 4096);
        text += m_header->Contents();
        text += m_fontTable->Contents();
        text += m_colorTable->Contents();
        text += m_styleSheet->Contents();
        text += m_documentFormat->Contents();
        m_body->appendContents(text);
        // Escaping runs once over the joined text, so the groups may hand over characters above
        // 127 as they are.
        m_cached = GRtf::escapeToAscii(text);
        // Last: what writing did to the tree (cells taking their style's colour)
        // does not leave the document changed.
        m_changed = false;
    });
}

QString CRtfDoc::StyleSheetFile() const { return m_styleSheet->StyleSheetFile(); }
void CRtfDoc::setStyleSheetFile(const QString& value) { m_styleSheet->setStyleSheetFile(value); }
bool CRtfDoc::StyleSheetOk() const { return m_styleSheet->IsStyleDefined(); }
// Page set-up lives in the document format group, which ClearStructure replaces, so values set
// here do not carry over.
qint32 CRtfDoc::BottomMargin() const { return m_documentFormat->BottomMargin(); }
void CRtfDoc::setBottomMargin(qint32 value) { m_documentFormat->setBottomMargin(value); }
qint32 CRtfDoc::TopMargin() const { return m_documentFormat->TopMargin(); }
void CRtfDoc::setTopMargin(qint32 value) { m_documentFormat->setTopMargin(value); }
qint32 CRtfDoc::LeftMargin() const { return m_documentFormat->LeftMargin(); }
void CRtfDoc::setLeftMargin(qint32 value) { m_documentFormat->setLeftMargin(value); }
qint32 CRtfDoc::RightMargin() const { return m_documentFormat->RightMargin(); }
void CRtfDoc::setRightMargin(qint32 value) { m_documentFormat->setRightMargin(value); }
qint32 CRtfDoc::PageNumberStart() const { return m_documentFormat->PageNumberStart(); }
void CRtfDoc::setPageNumberStart(qint32 value) { m_documentFormat->setPageNumberStart(value); }
qint32 CRtfDoc::PageHeight() const { return m_documentFormat->PaperHeight(); }
void CRtfDoc::setPageHeight(qint32 value) { m_documentFormat->setPaperHeight(value); }
qint32 CRtfDoc::PageWidth() const { return m_documentFormat->PaperWidth(); }
void CRtfDoc::setPageWidth(qint32 value) { m_documentFormat->setPaperWidth(value); }
CRtfTableRows& CRtfDoc::TableRows() { return m_body->TableRows(); }

void CRtfDoc::Commit(const QString& sPath)
{
    if (m_changed)
        Refresh();
    const QString text = QLatin1Char('{') + m_cached + QLatin1Char('}');
    const QByteArray bytes = text.toLatin1(); // the text is plain ASCII
    if (GSafeFile::write(sPath, bytes))
        return;
    // Anything but a full disk is a file or folder this program may not change.
    if (GSafeFile::lastReason() != GString::rcString(48400))
        raiseError(kAccessError, QStringLiteral("CRtfDoc.Commit"),
                   QStringLiteral("Error accessing ") + sPath
                       + QStringLiteral(". The file seems to be opened with exclusive rights by some other "
                                        "application (maybe MS Word) and ")
                       + QStringLiteral(BM_PRODUCT_TITLE)
                       + QStringLiteral(" can't modify it.  Use a diferent file name or close it."));
    guarded("CRtfDoc", "commit", [&] {
        raiseError(vbObjectError, QStringLiteral("CRtfDoc.commit"), GSafeFile::lastReason());
    });
}

void CRtfDoc::LoadStyleSheetFromMemmory(const QString& sStyleSheet)
{
    m_styleSheet->loadStyleSheetFromMemory(sStyleSheet);
}

qint32 CRtfDoc::getCellStyleBackColor(const QString& sName) const
{
    return m_styleSheet->getCellStyleBackColor(sName);
}

void CRtfDoc::ClearStructure()
{
    guarded("CRtfDoc", "ClearStructure", [&] {
        if (m_body)
            m_body->Destroy();
        initAllGroups();
        // m_cached keeps the previous text until the next Refresh, so this flag is what stops
        // Contents from returning it.
        m_changed = true;
    });
}

// With a paper width of 12240 and margins of 1440 each this gives 9360. Nothing clamps the result,
// so margins wider than the paper make it negative.
qint32 CRtfDoc::PrintableWidth() const
{
    return m_documentFormat->PaperWidth() - m_documentFormat->RightMargin() - m_documentFormat->LeftMargin();
}

QString CRtfDoc::GetParagraphStyle(const QString& sName) const
{
    const QString codes = m_styleSheet->GetParagraphStyle(sName);
    // A style without codes gives one space and not an empty string; in RTF a space can end the
    // control word before it. GetCharacterStyle passes an empty result through.
    return codes.isEmpty() ? QStringLiteral(" ") : codes;
}

QString CRtfDoc::GetCharacterStyle(const QString& sName) const
{
    return m_styleSheet->GetCharacterStyle(sName);
}
