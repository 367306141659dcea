#include "widgets/common/MultiListBox.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextDocument>

namespace {

// Draws an entry's HTML wrapped to the row's width, on the selection colours when selected.
class RichLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString html = opt.text;
        opt.text.clear();
        opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        QTextDocument doc;
        setUp(doc, html, opt);
        painter->save();
        painter->translate(opt.rect.topLeft() + QPoint(kMargin, kMargin));
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette = opt.palette;
        const bool selected = opt.state & QStyle::State_Selected;
        context.palette.setColor(QPalette::Text, opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        doc.documentLayout()->draw(painter, context);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        QTextDocument doc;
        setUp(doc, opt.text, opt);
        return {opt.rect.width(), int(doc.size().height()) + 2 * kMargin};
    }

private:
    static constexpr int kMargin = 4;

    static void setUp(QTextDocument& doc, const QString& html, const QStyleOptionViewItem& opt)
    {
        doc.setDefaultFont(opt.font);
        doc.setDocumentMargin(0);
        doc.setHtml(html);
        const int width = opt.widget ? static_cast<const QListWidget*>(opt.widget)->viewport()->width() : opt.rect.width();
        doc.setTextWidth(std::max(40, width - 2 * kMargin));
    }
};

} // namespace

MultiListBox::MultiListBox(QWidget* parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("MultiListBox"));
    setItemDelegate(new RichLineDelegate(this));
    setWordWrap(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setResizeMode(QListView::Adjust);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { emit OnItemClick(item->text()); });
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { emit OnItemDoubleClick(item->text()); });
}

void MultiListBox::addLine(const QString& text)
{
    addItem(text);
}
