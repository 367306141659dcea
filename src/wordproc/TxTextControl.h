#pragma once

#include "model/wordproc/ETextFormat.h"
#include "model/wordproc/WpDocument.h"

#include <QPointer>
#include <QTextEdit>
#include <climits>
#include <map>
#include <vector>

class QImage;
class QMimeData;
class QPainter;
class TxPageLayout;

// The word-processor control: a QTextEdit that speaks the members of the
// outside control the system was designed around, by name. Lengths of the page
// are twips; character positions count from 0; colours are RGB values
// (red + 256 x green + 65536 x blue). In page view the document is laid out page
// by page on A4 or Letter paper with its margins.
class TxTextControl : public QTextEdit {
    Q_OBJECT
public:
    // A colour read from a selection whose characters differ.
    static constexpr qint32 NoSingleValue = INT_MIN;
    // The system's window-background code: as a text colour the default one, as
    // a text background no highlight.
    static constexpr qint32 AutomaticColor = -2147483643;
    enum ViewMode { NormalView = 0, PreviewView = 1, PageView = 2 };
    enum ClipAction { ClipCut = 1, ClipCopy = 2, ClipPaste = 3, ClipDelete = 4 };
    // The undo step of a cut, named as such.
    static constexpr int CutStep = 35;
    // Find flags: towards the start of the text; match case.
    enum FindFlag { FindUp = 1, FindMatchCase = 4 };

    explicit TxTextControl(QWidget* parent = nullptr);
    ~TxTextControl() override;

    // ---- character format of the selection, or of the whole text (members 2, 6-11, 123, 80, ForeColor)
    bool formatSelectionOnly() const { return m_formatSelectionOnly; }
    void setFormatSelectionOnly(bool value) { m_formatSelectionOnly = value; }
    bool fontBold() const;
    void setFontBold(bool value);
    bool fontItalic() const;
    void setFontItalic(bool value);
    // What a caret with no selection types in: beside a symbol or a picture, or
    // in an empty paragraph that names no font, the text's around it.
    QTextCharFormat caretFormat(const QTextCursor& caret) const;
    QString fontName() const;
    void setFontName(const QString& family);
    int fontSize() const;
    void setFontSize(qreal points);
    int fontStrikeThrough() const;
    void setFontStrikeThrough(int value);
    int fontUnderline() const;
    void setFontUnderline(int value);
    // 0 is read as 1 (single).
    int underlineStyle() const;
    void setUnderlineStyle(int style);
    qint32 foreColor() const;
    void setForeColor(qint32 rgb);
    qint32 textBackgroundColor() const;
    void setTextBackgroundColor(qint32 rgb);
    qint32 backColor() const;
    void setBackColor(qint32 rgb);
    // Members 16, 47, 48 and 53: raised or lowered text (points), extra character
    // spacing (points), line spacing (percent) and paragraph spacing (twips).
    void setBaseLine(int points);
    void setCharacterSpacing(int points);
    void setLineSpacing(int percent);
    void setParagraphSpacing(int twips);

    // ---- page (members 12, 13, 22-25)
    WpDocument::PageSetup page() const { return m_page; }
    void setPage(const WpDocument::PageSetup& page);
    qint32 pageWidth() const { return m_page.width; }
    void setPageWidth(qint32 twips);
    qint32 pageHeight() const { return m_page.height; }
    void setPageHeight(qint32 twips);
    qint32 pageMarginLeft() const { return m_page.left; }
    void setPageMarginLeft(qint32 twips);
    qint32 pageMarginTop() const { return m_page.top; }
    void setPageMarginTop(qint32 twips);
    qint32 pageMarginRight() const { return m_page.right; }
    void setPageMarginRight(qint32 twips);
    qint32 pageMarginBottom() const { return m_page.bottom; }
    void setPageMarginBottom(qint32 twips);
    // When set, a loaded text keeps this control's paper size (its margins still
    // come from the text): the documents are printed on the paper of the settings.
    bool keepsPaperOnLoad() const { return m_keepPaperOnLoad; }
    void setKeepsPaperOnLoad(bool value) { m_keepPaperOnLoad = value; }
    // Member 70.
    int pageCount() const;
    // What the document is, for the files made of it: the title a PDF carries
    // ("Currículo de …") and the name a save proposes ("<dispatch> - Currículo").
    // Loading another text keeps them; whoever loads a document sets them.
    void setDocumentTitle(const QString& title) { m_documentTitle = title; }
    QString documentTitle() const { return m_documentTitle; }
    // The author the PDF, Word and RTF copies name in their properties.
    void setDocumentAuthor(const QString& author) { m_documentAuthor = author; }
    QString documentAuthor() const { return m_documentAuthor; }
    void setProposedFileName(const QString& name) { m_proposedFileName = name; }
    QString proposedFileName() const { return m_proposedFileName; }
    // Member 83: draws one page (from 1) into the painter's device, scaled to fill its width.
    bool printPage(QPainter* painter, int pageNumber) const;

    // ---- view (members 14, 27, 36, 37, 39, 49, 115)
    int scrollBars() const { return m_scrollBars; }
    void setScrollBars(int value);
    bool controlChars() const { return m_controlChars; }
    void setControlChars(bool value);
    int language() const { return m_language; }
    void setLanguage(int value) { m_language = value; }
    int viewMode() const { return m_viewMode; }
    void setViewMode(int mode);
    // A control that only converts or prints its text, never shown, keeps its
    // page but lays nothing out for the screen: writing a PDF or printing lays
    // a copy out on the page anyway.
    bool laysOutOnScreen() const { return m_screenLayout; }
    void setLaysOutOnScreen(bool value);
    // The page (from 0) that a height of the view's document stands on.
    int pageViewPageAt(qreal y) const;
    // The layout of the page view while it is shown (the print copy's pages);
    // null in the other views and while the control is hidden.
    TxPageLayout* pageLayout() const;
    int zoomFactor() const { return m_zoom; }
    void setZoomFactor(int percent);
    int printZoomFactor() const { return m_printZoom; }
    void setPrintZoomFactor(int percent) { m_printZoom = percent; }
    bool tableGridLines() const { return m_gridLines; }
    void setTableGridLines(bool value);

    // ---- text and selection (members 15, 30, 31, 32, 136, 130, 90, 147)
    QString wholeText() const;
    // The empty text empties the document.
    void setWholeText(const QString& text);
    int selStart() const;
    void setSelStart(int position);
    int selLength() const;
    // -1 selects to the end of the text.
    void setSelLength(int length);
    QString selText() const;
    // Replaces the selection or inserts at the caret; character 12 is a page break.
    void setSelText(const QString& text);
    struct InputPosition { int page = 1; int line = 1; int column = 0; };
    InputPosition inputPosition() const;
    void setInputPosition(const InputPosition& position);
    // Start 0 searches from the beginning, -1 from the input position. A hit is
    // selected and its position returned; -1 when nothing is found.
    int find(const QString& text, int start, int flags);
    void clip(int action);
    void resetContents();

    // ---- paragraphs (members 75, 77)
    qint32 indentLeft() const;
    void setIndentLeft(qint32 twips);
    qint32 indentFirst() const;
    void setIndentFirst(qint32 twips);

    // ---- tables (members 108, 120)
    // Position -1 inserts at the input position, 0 at the start of the text.
    bool tableInsert(int rows, int columns, int position);
    // The number of the table at the input position (from 1), 0 outside tables.
    int tableAtInputPos() const;

    // ---- text fields (members 40, 43, 73, 95, 125, 126, message "mark")
    int currentField() const { return m_currentField; }
    void setCurrentField(int id);
    QString fieldText() const;
    void setFieldText(const QString& text);
    int fieldStart() const;
    QString fieldData() const;
    void setFieldData(const QString& data);
    // The selection becomes a field; with a text, that text is inserted as the field.
    bool fieldInsert(const QString& text);
    // The field after the given one in the text (0: the first); 0 when there is none.
    int fieldNext(int id) const;
    void markField(int id);

    // ---- pictures (member 97)
    bool insertImage(const QString& file, int position = -1);
    // The picture the selection holds alone (a click on a picture selects it),
    // as its position; -1 when the selection is no single picture.
    int selectedImage() const;
    // Where the picture at a position stands, in the viewport's pixels; empty
    // when no picture is there.
    QRect imageRect(int position) const;
    // A picture's size in pixels, as one undo step; false when no picture is there.
    bool resizeImage(int position, const QSizeF& size);

    // ---- undo (members 68, 69)
    // The kind of the step the next undo takes back (1 insert, 2 delete, 3 format,
    // 15 to 35 the control's own steps), 0 when there is none; the redo kind is
    // the same, with insert, delete and format as 10, 11 and 12.
    int undoKind() const;
    int redoKind() const;
    // While one lives, the changes made through the control's cursor make a step
    // of its kind (an outer one keeps its own).
    class StepKind {
    public:
        StepKind(TxTextControl* control, int kind);
        ~StepKind();
        StepKind(const StepKind&) = delete;
        StepKind& operator=(const StepKind&) = delete;

    private:
        TxTextControl* m_control;
        bool m_set;
    };

    // ---- font sizes one step up or down over the selection
    void changeFontSize(bool larger);

    // ---- load and save (members 127, 128, 100)
    bool load(const QString& text, ETextFormat format, bool insert);
    bool loadBytes(const QByteArray& bytes, ETextFormat format, bool insert);
    QByteArray save(ETextFormat format, bool selectionOnly = false) const;
    QString saveText(ETextFormat format) const;
    // A web page is written with its pictures in a folder beside it. False when a
    // file could not be written, with the reason in `error`.
    bool saveToFile(const QString& path, ETextFormat format, QString* error = nullptr) const;
    // The document as a copy a person sends in RTF or Word: its paragraphs set
    // as close as its PDF sets them, so that it fills the same pages.
    QByteArray sentCopy(ETextFormat format) const;

    // ---- dialogs (members 84, 85, 114)
    void fontDialog();
    void paragraphDialog();
    void tableAttributeDialog();

signals:
    void FieldClicked(int id);
    void FieldDblClicked(int id);
    // The view mode or the page changed: what is placed by the text's layout follows.
    void layoutChanged();

private slots:
    // In page view, the rows of the view a change of the document's lines touches.
    void repaintLines(const QRectF& rect);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;
    // Rich text copied from another text, or naming pictures this one no longer holds.
    bool namesPicturesNotHeld(const QMimeData* source) const;
    static QString copiedFrom();
    QByteArray copyOrigin() const;

private:
    void applyLayout();
    // Gives the document the page view's layout, or takes it back.
    void usePageLayout(bool use);
    // A document's text with its paragraphs ended by CR LF.
    static QString textOf(const QTextDocument* doc);
    void paintGridLines();
    void paintImageHandles();
    // Named by the picture, not by its file: no address of the user's folders goes into the document.
    void insertImageAt(QTextCursor& c, const QImage& image);
    // The picture at a point of the viewport, as its position; -1 when none is there.
    int imageAt(const QPoint& point) const;
    // The corner handle of the selected picture at a point (0 top left, then
    // clockwise), -1 when none is there.
    int handleAt(const QPoint& point) const;
    void paintParagraphMarks();
    void mergeFormat(const QTextCharFormat& format, int undoKind = 28);
    void mergeBlock(const QTextBlockFormat& format);
    QTextCharFormat readFormat() const;
    qint32 uniformColor(int property) const;
    int fieldAt(int position) const;
    void syncUndoKinds();
    // Tab in a table: to the next cell (a new row after the last), Shift+Tab back.
    bool moveToCell(bool back);
    // A caret beside a symbol types in the font around it, not in the symbol's.
    // Qt tells of a caret moved by an edit while still walking its cursors, so
    // the font is fitted once the edit is over, and before any text goes in.
    void keepFontBesideSymbol();
    void fitTypingFont();
    QTextCharFormat formatAroundSymbols(int from, int to) const;
    // The format text put in at the cursor takes: over a selection of symbols
    // the text's around them, not the symbols'.
    QTextCharFormat typingFormat(const QTextCursor& c) const;
    // Puts typed text over a selection of symbols in the text's font; false
    // when Qt's own typing does that already.
    bool typesOverSymbols(const QString& text);
    // Return in the monogram: a new paragraph that is no monogram where it is empty.
    void splitOrnament();

    WpDocument::PageSetup m_page;
    QString m_documentTitle;
    QString m_documentAuthor;
    QString m_proposedFileName;
    bool m_formatSelectionOnly = true;
    int m_scrollBars = 3;
    bool m_controlChars = false;
    int m_language = 0;
    int m_viewMode = PageView;
    int m_zoom = 100;
    int m_printZoom = 100;
    bool m_gridLines = false;
    bool m_keepPaperOnLoad = false;
    bool m_screenLayout = true;
    int m_currentField = 0;
    qint32 m_backColor = 0xFFFFFF;
    void noteUndoChange(int kind);
    void clearUndoKinds();
    // Gives the document its page. A page is the documents' setting, not an
    // edit: Qt would keep each change of it as an undo step.
    void applyPageWithoutUndo(bool paginate);
    // The kind of each undo step, by Qt's count of undo commands where the step ends.
    std::map<int, int> m_stepKinds;
    // Qt's count when the document last told of a change.
    int m_seenUndoSteps = 0;
    int m_nextKind = 0;
    bool m_pendingKind = false;
    // A picture's corner being dragged: the corner, and the picture's box when the drag began.
    int m_dragHandle = -1;
    QRect m_dragFrom;
    QRect m_dragTo;
    QPointer<TxPageLayout> m_pageLayout;
    bool m_caretInSight = false;
};
