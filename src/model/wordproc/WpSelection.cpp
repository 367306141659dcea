#include "model/wordproc/WpSelection.h"

#include "model/wordproc/WpDocument.h"
#include "model/wordproc/WpImages.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <map>

namespace WpSelection {

namespace {

class Copier {
public:
    Copier(const QTextDocument* doc, int from, int to, QTextDocument* out)
        : m_doc(doc), m_from(from), m_to(to), m_out(out)
    {
    }

    void run()
    {
        QTextCursor at(m_out);
        bool fresh = true;
        items(m_doc->rootFrame()->begin(), at, fresh);
    }

private:
    // Whether the range reaches the positions [first, last].
    bool reaches(int first, int last) const { return last >= m_from && first < m_to; }

    // The paragraphs and tables of a frame or cell that the range reaches, at
    // `at`; `fresh`: the paragraph at `at` is still empty and takes the next one's format.
    void items(QTextFrame::iterator it, QTextCursor& at, bool& fresh)
    {
        for (; !it.atEnd(); ++it) {
            if (QTextFrame* child = it.currentFrame()) {
                if (!reaches(child->firstPosition(), child->lastPosition()))
                    continue;
                if (auto* table = qobject_cast<QTextTable*>(child))
                    this->table(table, at, fresh);
                else
                    items(child->begin(), at, fresh);
            } else {
                block(it.currentBlock(), at, fresh);
            }
        }
    }

    void block(const QTextBlock& b, QTextCursor& at, bool& fresh)
    {
        // The paragraph's mark counts: a range from a line's end takes the break.
        if (!reaches(b.position(), b.position() + b.length() - 1))
            return;
        // A list is an object of its document: the copy's items go into a list of its own.
        QTextBlockFormat format = b.blockFormat();
        format.clearProperty(QTextFormat::ObjectIndex);
        if (fresh) {
            at.setBlockFormat(format);
            WpDocument::setParagraphMark(at, b.charFormat());
        } else {
            at.insertBlock(format, WpDocument::markWithoutCell(b.charFormat()));
        }
        if (QTextList* list = b.textList()) {
            const auto made = m_lists.find(list);
            if (made != m_lists.end())
                made->second->add(at.block());
            else
                m_lists.emplace(list, at.createList(list->format()));
        }
        fresh = false;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int start = std::max(f.position(), m_from);
            const int end = std::min(f.position() + f.length(), m_to);
            if (start >= end)
                continue;
            const QTextCharFormat format = f.charFormat();
            if (format.isImageFormat()) {
                picture(format.toImageFormat().name());
                for (int k = start; k < end; ++k)
                    at.insertImage(format.toImageFormat());
            } else {
                at.insertText(f.text().mid(start - f.position(), end - start), format);
            }
        }
    }

    void picture(const QString& name)
    {
        const QUrl url(name);
        const QVariant image = m_doc->resource(QTextDocument::ImageResource, url);
        if (image.isValid())
            m_out->addResource(QTextDocument::ImageResource, url, image);
        if (const WpImages::Source kept = WpImages::sourceOf(m_doc, name); !kept.isNull())
            WpImages::keepSource(m_out, name, kept);
    }

    void table(QTextTable* source, QTextCursor& at, bool& fresh)
    {
        // Inside one cell the range is that cell's text.
        const QTextTableCell first = source->cellAt(std::max(m_from, source->firstPosition()));
        const QTextTableCell last = source->cellAt(std::min(m_to, source->lastPosition()));
        if (first.isValid() && first == last && first.firstPosition() <= m_from && m_to <= first.lastPosition()) {
            items(first.begin(), at, fresh);
            return;
        }
        int top = -1;
        int bottom = -1;
        for (int r = 0; r < source->rows(); ++r) {
            const int rowStart = source->cellAt(r, 0).firstPosition();
            const int rowEnd = source->cellAt(r, source->columns() - 1).lastPosition();
            if (reaches(rowStart, rowEnd)) {
                top = top < 0 ? r : top;
                bottom = r;
            }
        }
        if (top < 0)
            return;
        if (!fresh)
            at.insertBlock();
        QTextTable* copied = at.insertTable(bottom - top + 1, source->columns(), source->format());
        for (int r = top; r <= bottom; ++r)
            for (int c = 0; c < source->columns(); ++c) {
                const QTextTableCell from = source->cellAt(r, c);
                if (from.column() != c || (from.row() != r && r != top))
                    continue;
                const int rows = std::min(from.row() + from.rowSpan(), bottom + 1) - r;
                if (rows > 1 || from.columnSpan() > 1)
                    copied->mergeCells(r - top, c, rows, from.columnSpan());
                QTextTableCell into = copied->cellAt(r - top, c);
                into.setFormat(from.format());
                QTextCursor inCell = into.firstCursorPosition();
                bool empty = true;
                if (reaches(from.firstPosition(), from.lastPosition()))
                    items(from.begin(), inCell, empty);
            }
        at = copied->lastCursorPosition();
        at.movePosition(QTextCursor::NextBlock);
        fresh = true;
    }

    const QTextDocument* m_doc;
    int m_from;
    int m_to;
    QTextDocument* m_out;
    std::map<const QTextList*, QTextList*> m_lists;
};

} // namespace

std::unique_ptr<QTextDocument> copy(const QTextDocument* doc, int from, int to)
{
    auto out = std::make_unique<QTextDocument>();
    out->setUndoRedoEnabled(false);
    out->setDefaultFont(doc->defaultFont());
    out->rootFrame()->setFrameFormat(doc->rootFrame()->frameFormat());
    if (from < to)
        Copier(doc, from, to, out.get()).run();
    return out;
}

} // namespace WpSelection
