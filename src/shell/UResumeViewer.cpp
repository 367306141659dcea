/*
 * Lists résumé folders in a tree grouped by age, filters them by name and paints the selected one
 * as a page image. load rebuilds the tree from disk, then reapplies the filter and the former
 * selection; selection changes refresh the buttons and the preview. Most actions start from
 * selectedName, which is empty for group headings and for rows the filter hides. Deleting runs in
 * a fixed order: the user's answer, the host's veto, the removal, the notice to the host and a
 * reload. The tree holds no more than a snapshot, so changes on disk show after the next load.
 */
#include "shell/UResumeViewer.h"

#include "controls/CColor.h"
#include "core/ErrorGuard.h"
#include "core/GFileSystemRead.h"
#include "core/GString.h"
#include "model/dispatches/GDispatchFiles.h"
#include "model/wordproc/RtfReader.h"
#include "services/GFileSystem.h"
#include "services/GPlainBox.h"
#include "widgets/common/KeyActivation.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScopeGuard>
#include <QScrollBar>
#include <QShortcut>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QStyle>
#include <QTreeWidget>
#include <algorithm>

namespace {

// Holds the folder name apart from the displayed text. Group headings carry no such data, which is
// how nameOf tells them from résumés.
constexpr int kNameRole = Qt::UserRole + 1;

// The moment a résumé last changed: its newest file, or the folder itself.
QDateTime lastModified(const QString& folder)
{
    // Starting from the folder's own time gives an empty folder a date too. Only files directly
    // inside are looked at, not those in subfolders.
    QDateTime newest = QFileInfo(folder).lastModified();
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files))
        newest = std::max(newest, file.lastModified());
    return newest;
}

// Qt counts Monday as 1 and Sunday as 7: for a Wednesday, 1 - 3 = -2 days leads back to Monday.
QDate startOfWeek(const QDate& day) { return day.addDays(1 - day.dayOfWeek()); }

} // namespace

UResumeViewer::UResumeViewer(QWidget* parent) : QWidget(parent)
{
    m_search = new QLineEdit(this);
    m_search->setClearButtonEnabled(true);
    m_showFound = new QCheckBox(this);
    m_edit = new QToolButton(this);
    m_edit->setObjectName(QStringLiteral("cmdEdit"));
    m_edit->setIcon(QIcon::fromTheme(QStringLiteral("document-edit"), QIcon::fromTheme(QStringLiteral("document-open"))));
    m_delete = new QToolButton(this);
    m_delete->setObjectName(QStringLiteral("cmdDelete"));
    m_delete->setIcon(QIcon::fromTheme(QStringLiteral("edit-delete")));
    for (QToolButton* button : {m_edit, m_delete}) {
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(false);
    }
    m_list = new QTreeWidget(this);
    m_list->setColumnCount(2);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_list->viewport()->installEventFilter(this);
    m_previewArea = new QScrollArea(this);
    m_previewArea->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it.
    m_preview = new QLabel;
    m_preview->setAlignment(Qt::AlignCenter);
    m_previewArea->setWidget(m_preview);
    // The label keeps the size showPreview gives it, so a page larger than the area scrolls
    // instead of being squeezed.
    m_previewArea->setWidgetResizable(false);
    m_previewArea->setBackgroundRole(QPalette::Mid);

    connect(m_search, &QLineEdit::textChanged, this, [this] { applyFilter(); });
    connect(m_showFound, &QCheckBox::toggled, this, [this] { applyFilter(); });
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this] {
        updateCommands();
        showPreview();
        const QString name = selectedName();
        // A heading, a hidden row or an empty selection has no name and is not announced.
        if (!name.isEmpty())
            emit OnResumeClick(name);
    });
    connect(m_list, &QTreeWidget::itemClicked, this, [this] { emit OnClick(); });
    // Shared by the double click and the Return key. OnDblClick is sent even for a heading or no
    // item; OnResumeDblClick needs a résumé.
    const auto open = [this](QTreeWidgetItem* item) {
        emit OnDblClick();
        const QString name = item ? nameOf(item) : QString();
        if (!name.isEmpty())
            emit OnResumeDblClick(name, pathOf(name));
    };
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, open);
    // Return opens the résumé under the keyboard, as a double click does.
    KeyActivation::install(m_list, [this, open] { open(m_list->currentItem()); }, KeyActivation::Keys::ReturnOnly);
    connect(m_edit, &QToolButton::clicked, this, [this] { editResume(selectedName()); });
    connect(m_delete, &QToolButton::clicked, this, [this] { deleteResume(selectedName()); });
    // Supr in the list is "Borrar".
    auto* remove = new QShortcut(QKeySequence::Delete, m_list, nullptr, nullptr, Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, this, [this] { deleteResume(selectedName()); });
    // selectedName depends on both the current item and the selection, so the buttons follow the
    // signals of both.
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this] { updateCommands(); });
    updateCommands();
}

void UResumeViewer::updateCommands()
{
    // Without a résumé under the keyboard there is nothing to open or delete.
    const bool chosen = !selectedName().isEmpty();
    m_edit->setEnabled(chosen);
    m_delete->setEnabled(chosen);
}

void UResumeViewer::setTexts(const Texts& texts)
{
    m_texts = texts;
    m_search->setPlaceholderText(texts.search);
    m_showFound->setText(texts.showFound);
    m_list->setHeaderLabels({QString(), texts.lastModified});
    m_delete->setToolTip(texts.deleteTip);
    m_edit->setToolTip(texts.editTip);
    m_edit->setText(texts.editCaption);
    m_delete->setText(texts.deleteCaption);
}

void UResumeViewer::setColors(qint32 selection, qint32 edge)
{
    const QString select = CColor::toQColor(selection).name();
    const QString border = CColor::toQColor(edge).name();
    // The two-argument form of arg fills both places in one pass: %1 is the selection colour, %2
    // the border.
    m_list->setStyleSheet(QStringLiteral("QTreeWidget { border: 1px solid %2; }"
                                         "QTreeWidget::item:selected { background: %1; color: white; }")
                              .arg(select, border));
    m_previewArea->setStyleSheet(QStringLiteral("QScrollArea { border: 1px solid %1; }").arg(border));
}

void UResumeViewer::setLook(bool showPreview, int frameWidth, int listWidth, int indent)
{
    m_showPreviewPane = showPreview;
    m_list->setLineWidth(frameWidth);
    m_listWidth = listWidth;
    m_list->setIndentation(indent);
    m_previewArea->setVisible(showPreview);
    layoutViewer();
}

void UResumeViewer::setZoom(int percent)
{
    // Zero or a negative percentage falls back to 60, which keeps the scale used by showPreview
    // above zero.
    m_zoom = percent > 0 ? percent : 60;
    showPreview();
}

// Compares dates, not hours. Seen from Wednesday the 15th, the week began on Monday the 13th: the
// 13th and later, future dates included, give 0; the 6th to the 12th give 1; the 5th and earlier
// give 2. load uses the result as an index into its three groups.
int UResumeViewer::ageGroup(const QDateTime& modified, const QDateTime& now)
{
    const QDate thisWeek = startOfWeek(now.date());
    if (modified.date() >= thisWeek)
        return 0;
    if (modified.date() >= thisWeek.addDays(-7))
        return 1;
    return 2;
}

void UResumeViewer::load(const QString& folder)
{
    guarded("UResumeViewer", "load", [&] {
        emit OnBeforeLoad();
        // Must be read before the tree is cleared, which destroys the items the name comes from.
        const QString kept = selectedName();
        m_folder = folder;
        m_list->clear();
        // The order matches the results of ageGroup: 0, 1, 2.
        const QString groupNames[] = {m_texts.thisWeek, m_texts.lastWeek, m_texts.older};
        QTreeWidgetItem* groups[3] = {};
        struct Entry {
            QString name;
            QDateTime modified;
        };
        std::vector<Entry> entries;
        // Adds the closing slash where it lacks one. An empty folder stays empty; with a slash
        // added it would become the root of the file system.
        const QString root = folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
        QStringList names = GDispatchFiles::names(root);
        // Sorting by name first matters because the sort by date below is stable: résumés with the
        // same time stay in alphabetical order.
        names.sort(Qt::CaseInsensitive);
        for (const QString& name : names)
            entries.push_back({name, lastModified(QDir(folder).filePath(name))});
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.modified > b.modified; });
        // Taken once, so that a load running past midnight still judges each entry against the
        // same day.
        const QDateTime now = QDateTime::currentDateTime();
        for (const Entry& entry : entries) {
            const int group = ageGroup(entry.modified, now);
            // A group is made when its first résumé turns up, so an age with none gets no heading.
            if (!groups[group]) {
                groups[group] = new QTreeWidgetItem(QStringList{groupNames[group]});
                // Enabled but not selectable: a heading can be clicked without ever counting as a
                // chosen résumé.
                groups[group]->setFlags(Qt::ItemIsEnabled);
                QFont bold = m_list->font();
                bold.setBold(true);
                groups[group]->setFont(0, bold);
                groups[group]->setFirstColumnSpanned(false);
            }
            auto* item = new QTreeWidgetItem(groups[group], {entry.name, QLocale(QLocale::Spanish, QLocale::Spain).toString(entry.modified, QLocale::ShortFormat)});
            item->setData(0, kNameRole, entry.name);
            // One that cannot be read is listed as in the résumés box: marked, with why.
            const GDispatchFiles::Problem problem = GDispatchFiles::problem(root, entry.name);
            item->setIcon(0, QIcon::fromTheme(problem == GDispatchFiles::Problem::None ? QStringLiteral("x-office-document")
                                                                                         : QStringLiteral("dialog-warning")));
            if (problem != GDispatchFiles::Problem::None)
                for (int column : {0, 1})
                    item->setToolTip(column, GString::rcString(48653).arg(GDispatchFiles::problemWords(problem, entry.name)));
        }
        for (QTreeWidgetItem* group : groups)
            if (group) {
                // Added from newest to oldest. Expanding comes after, because it has an effect
                // only on an item that is already in a tree.
                m_list->addTopLevelItem(group);
                group->setExpanded(true);
            }
        // The new items are all visible and unmarked, so the search text still in the box is
        // applied again before the former selection is restored.
        applyFilter();
        if (!kept.isEmpty())
            select(kept);
        // Called outright, not left to the selection signal: if the kept résumé is gone, select
        // changes nothing, yet the buttons and the preview must still match the empty selection.
        updateCommands();
        showPreview();
        layoutViewer();
        emit OnAfterLoad();
    });
}

QStringList UResumeViewer::resumeNames() const
{
    QStringList names;
    for (int g = 0; g < m_list->topLevelItemCount(); ++g)
        for (int i = 0; i < m_list->topLevelItem(g)->childCount(); ++i)
            names << nameOf(m_list->topLevelItem(g)->child(i));
    return names;
}

QString UResumeViewer::nameOf(const QTreeWidgetItem* item) const
{
    return item ? item->data(0, kNameRole).toString() : QString();
}

// Ends in a slash: with the folder "/cv", the name "Ventas" gives "/cv/Ventas/".
QString UResumeViewer::pathOf(const QString& name) const { return QDir(m_folder).filePath(name) + QLatin1Char('/'); }

// The comparison is exact, including case, and an unknown name leaves the selection as it was.
void UResumeViewer::select(const QString& name)
{
    for (int g = 0; g < m_list->topLevelItemCount(); ++g)
        for (int i = 0; i < m_list->topLevelItem(g)->childCount(); ++i) {
            QTreeWidgetItem* item = m_list->topLevelItem(g)->child(i);
            if (nameOf(item) == name) {
                m_list->setCurrentItem(item);
                return;
            }
        }
}

QString UResumeViewer::selectedName() const
{
    const QTreeWidgetItem* item = m_list->currentItem();
    // A row can be current without being selected, and can stay selected while the filter hides
    // it. Neither counts, so the commands act only on a résumé the user can see marked.
    return item && !item->isHidden() && item->isSelected() ? nameOf(item) : QString();
}

QList<QTreeWidgetItem*> UResumeViewer::shownResumes() const
{
    QList<QTreeWidgetItem*> shown;
    for (int g = 0; g < m_list->topLevelItemCount(); ++g)
        for (int i = 0; i < m_list->topLevelItem(g)->childCount(); ++i)
            if (QTreeWidgetItem* item = m_list->topLevelItem(g)->child(i); !item->isHidden())
                shown << item;
    return shown;
}

// Bold marks the matches; rows are hidden only when the box is ticked as well. Searching "ven"
// with the box clear sets "Ventas" in bold and keeps the others; with it ticked, the others
// disappear.
void UResumeViewer::applyFilter()
{
    const QString wanted = m_search->text().trimmed();
    for (int g = 0; g < m_list->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = m_list->topLevelItem(g);
        int shown = 0;
        for (int i = 0; i < group->childCount(); ++i) {
            QTreeWidgetItem* item = group->child(i);
            // The test for an empty search is needed because every string contains the empty one,
            // which would set the whole list in bold.
            const bool found = !wanted.isEmpty() && nameOf(item).contains(wanted, Qt::CaseInsensitive);
            item->setHidden(m_showFound->isChecked() && !wanted.isEmpty() && !found);
            QFont font = item->font(0);
            font.setBold(found);
            item->setFont(0, font);
            if (!item->isHidden())
                ++shown;
        }
        // A heading goes when none of its résumés is left to show.
        group->setHidden(shown == 0);
    }
    // Hiding the chosen row empties selectedName, so the buttons may have to be disabled.
    updateCommands();
}

void UResumeViewer::editResume(const QString& name)
{
    if (!name.isEmpty())
        emit OnResumeEdit(name, pathOf(name));
}

bool UResumeViewer::deleteResume(const QString& name)
{
    return guarded("UResumeViewer", "deleteResume", false, [&] {
        if (name.isEmpty())
            return false;
        // Whatever the answers, the keyboard is back in the list, on the résumé asked
        // about or, once it is gone, on the one that took its place.
        const qsizetype row = std::max<qsizetype>(0, shownResumes().indexOf(m_list->currentItem()));
        // Runs on each way out from here, after any reload. With five résumés shown, deleting the
        // third (row 2) selects the one now at row 2; deleting the last (row 4) is capped to row
        // 3. An emptied list gets just the focus.
        const auto backToList = qScopeGuard([this, row] {
            if (selectedName().isEmpty()) {
                const QList<QTreeWidgetItem*> shown = shownResumes();
                if (!shown.isEmpty())
                    m_list->setCurrentItem(shown.at(std::min(row, shown.size() - 1)));
            }
            m_list->setFocus(Qt::OtherFocusReason);
        });
        // The question names what goes, so the person sees it is the one meant.
        QString question = m_texts.deleteQuestion;
        // Plain replacement puts the name in as it is, even if it contains percent signs.
        question.replace(QStringLiteral("%1"), name);
        // The default answer is No, and any result other than 6 leaves the folder alone.
        if (GPlainBox::askYesNo(QStringLiteral("UResumeViewer.delete"), GPlainBox::Icon::Question,
                                m_texts.messageCaption, question, EDefaultAnswer::No, this)
            != 6)
            return false;
        // Passed by reference, so a directly connected host can set it before emit returns. With
        // no host listening it stays false and the deletion goes on.
        bool cancel = false;
        emit OnResumeDeleteQuery(cancel, name);
        if (cancel)
            return false;
        // The one checked deletion: a name that is no plain folder name removes nothing.
        if (!GFileSystem::removeChildFolder(m_folder, name)) {
            emit OnError(name);
            return false;
        }
        // Sent once the folder is gone: the path tells the host what was removed and can no longer
        // be opened. The list still has the row until the reload below.
        emit OnResumeDelete(name, pathOf(name));
        load(m_folder);
        return true;
    });
}

void UResumeViewer::showPreview()
{
    guarded("UResumeViewer", "showPreview", [&] {
        const QString name = selectedName();
        // Clearing alone would leave the label at its old size, and with it the scroll bars.
        if (name.isEmpty() || !m_showPreviewPane) {
            m_preview->clear();
            m_preview->resize(0, 0);
            return;
        }
        // The document bears the folder's name: for "Ventas" it is Ventas_cv.rtf inside the folder
        // Ventas.
        const QString rtf = GFileSystem::loadFileToString(QDir(pathOf(name)).filePath(name + QStringLiteral("_cv.rtf")));
        QTextDocument document;
        document.setDocumentMargin(0);
        QTextCursor cursor(&document);
        // Inserting fills the document through the cursor; the page size and margins come back in
        // the result.
        const RtfReader::Result read = RtfReader::insert(rtf, cursor);
        const WpDocument::PageSetup page = read.page;
        const qreal scale = m_zoom / 100.0;
        const QSizeF pageSize(WpDocument::twipsToUnits(page.width), WpDocument::twipsToUnits(page.height));
        const QPointF origin(WpDocument::twipsToUnits(page.left), WpDocument::twipsToUnits(page.top));
        const qreal textWidth = pageSize.width() - origin.x() - WpDocument::twipsToUnits(page.right);
        const qreal textHeight = pageSize.height() - origin.y() - WpDocument::twipsToUnits(page.bottom);
        // The text is wrapped at the page's unscaled width and the painter scales it later, so
        // line breaks do not shift with the zoom.
        document.setTextWidth(textWidth);
        // The six extra pixels leave room for the shadow, drawn 4 pixels down and to the right. An
        // 800 by 1100 page at 60 percent takes 480 by 660, its shadow reaches 484 by 664, and the
        // pixmap is 486 by 666.
        QPixmap pixmap((pageSize * scale).toSize() + QSize(6, 6));
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.fillRect(QRectF(QPointF(4, 4), pageSize * scale), QColor(0, 0, 0, 60));
        p.fillRect(QRectF(QPointF(0, 0), pageSize * scale), Qt::white);
        p.setPen(QColor(0xb0, 0xb0, 0xb0));
        p.drawRect(QRectF(QPointF(0, 0), pageSize * scale).adjusted(0, 0, -1, -1));
        // Set only now because the sheet and its shadow above are already in pixels. Scaling
        // before translating makes the margins shrink with the text.
        p.scale(scale, scale);
        p.translate(origin);
        // Only the text area of one sheet is painted; text running past the bottom margin is cut
        // off.
        document.drawContents(&p, QRectF(0, 0, textWidth, textHeight));
        // The painter has to let go of the pixmap before the label takes it.
        p.end();
        m_preview->setPixmap(pixmap);
        m_preview->resize(pixmap.size());
        m_previewArea->horizontalScrollBar()->setValue(0);
        m_previewArea->verticalScrollBar()->setValue(0);
    });
}

bool UResumeViewer::eventFilter(QObject* watched, QEvent* event)
{
    // The mouse events are only observed: they go on to the base class and still reach the list.
    if (watched == m_list->viewport()) {
        if (event->type() == QEvent::Enter)
            emit OnListViewMouseEnter();
        else if (event->type() == QEvent::Leave)
            emit OnListViewMouseLeave();
    }
    return QWidget::eventFilter(watched, event);
}

void UResumeViewer::resizeEvent(QResizeEvent*) { layoutViewer(); }

void UResumeViewer::layoutViewer()
{
    const int gap = 8;
    // The list widens, up to half the viewer, until the names fit beside their dates.
    // (The tree view keeps its column hint protected; the item view's is public.)
    const auto* view = static_cast<const QAbstractItemView*>(m_list);
    // Room the first column needs, plus the date column, both frame edges, a scroll bar and 4
    // spare pixels. An empty list asks for nothing.
    const int namesWidth = m_list->topLevelItemCount() == 0
        ? 0
        : view->sizeHintForColumn(0) + m_list->header()->sectionSize(1) + 2 * m_list->frameWidth()
            + m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_list) + 4;
    // With a preferred width of 300 and names needing 420, a viewer 1000 wide gives the list 420;
    // one 600 wide caps it at 300. Without the preview the list takes the full width.
    const int listWidth =
        m_showPreviewPane ? std::min(std::max({m_listWidth, 240, namesWidth}), width() / 2) : width();
    const int searchHeight = m_search->sizeHint().height();
    m_search->setGeometry(0, 0, listWidth, searchHeight);
    const int barTop = searchHeight + 6;
    const QSize editSize = m_edit->sizeHint();
    const QSize deleteSize = m_delete->sizeHint();
    const int barHeight = std::max({editSize.height(), deleteSize.height(), m_showFound->sizeHint().height()});
    // The buttons are placed from the list's right edge inwards; the check box gets what remains,
    // down to zero.
    m_delete->setGeometry(listWidth - deleteSize.width(), barTop, deleteSize.width(), barHeight);
    m_edit->setGeometry(listWidth - deleteSize.width() - 4 - editSize.width(), barTop, editSize.width(), barHeight);
    m_showFound->setGeometry(0, barTop, std::max(0, m_edit->x() - 6), barHeight);
    const int listTop = barTop + barHeight + 6;
    m_list->setGeometry(0, listTop, listWidth, std::max(0, height() - listTop));
    m_previewArea->setGeometry(listWidth + gap, 0, std::max(0, width() - listWidth - gap), height());
}
