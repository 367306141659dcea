#include "widgets/common/TextPicker.h"

#include "services/CRegistry.h"
#include "services/GApp.h"
#include "widgets/syscolors/SysColors.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Sizes are taken as pixels: the lists hold long phrases and must stay readable
// in a dialog of fixed size.
QFont makeFont(const QString& name, double size)
{
    QFont font(name);
    font.setPixelSize(size >= 6 ? int(size + 0.5) : 12);
    return font;
}

} // namespace

TextPicker::TextPicker(QWidget* parent)
    : QWidget(parent), m_firstFont(makeFont(QStringLiteral("Verdana"), 14)),
      m_secondFont(makeFont(QStringLiteral("Verdana"), 12))
{
    setObjectName(QStringLiteral("TextPicker"));
    m_lblPrompt = new QLabel(this);
    m_lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    m_lstCategories = new QListWidget(this);
    m_lstCategories->setObjectName(QStringLiteral("lstCategories"));
    m_lstCategories->setWordWrap(true);
    m_lstCategories->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstCategories->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_lblHeading = new QLabel(this);
    m_lblHeading->setObjectName(QStringLiteral("lblHeading"));
    m_lblHeading->setWordWrap(true);
    m_lstItems = new QListWidget(this);
    m_lstItems->setObjectName(QStringLiteral("lstItems"));
    m_lstItems->setWordWrap(true);
    // Laid out again whenever the width changes (a scroll bar coming in), so a
    // wrapped sample is never cut at the right edge.
    m_lstItems->setResizeMode(QListView::Adjust);
    m_lstItems->setSpacing(2);
    m_lstItems->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_lstItems->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_lstItems->installEventFilter(this);

    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    left->addWidget(m_lblPrompt);
    left->addWidget(m_lstCategories, 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    right->addWidget(m_lblHeading);
    right->addWidget(m_lstItems, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addLayout(left, 2);
    layout->addLayout(right, 3);

    connect(m_lstCategories, &QListWidget::currentTextChanged, this, [this](const QString& text) {
        if (!m_filling)
            showCategory(text);
    });
    connect(m_lstItems, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { emit OnItemClick(item->text()); });
    connect(m_lstItems, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { emit OnItemChosen(item->text()); });
    connect(m_lstItems, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_filling)
            keepSelection();
    });
    setAllowMultiSelect(false);
    applyLook();
}

TextPicker::~TextPicker() = default;

void TextPicker::setFirstFont(const QString& name, double size)
{
    m_firstFont = makeFont(name, size);
    applyLook();
}

void TextPicker::setSecondFont(const QString& name, double size)
{
    m_secondFont = makeFont(name, size);
    applyLook();
}

void TextPicker::setFirstColor(qint32 rgb)
{
    m_firstColor = rgb;
    applyLook();
}

void TextPicker::setSecondColor(qint32 rgb)
{
    m_secondColor = rgb;
    applyLook();
}

void TextPicker::setLoadingMessage(const QString& text)
{
    m_loadingMessage = text;
}

void TextPicker::setPrompt(const QString& text)
{
    m_lblPrompt->setText(text);
}

void TextPicker::applyLook()
{
    const QString first = SysColors::toQColor(m_firstColor).name();
    const QString second = SysColors::toQColor(m_secondColor).name();
    m_lblPrompt->setFont(m_firstFont);
    m_lblHeading->setFont(m_firstFont);
    m_lblPrompt->setStyleSheet(QStringLiteral("color: %1;").arg(first));
    m_lblHeading->setStyleSheet(QStringLiteral("color: %1;").arg(first));
    m_lstCategories->setFont(m_secondFont);
    m_lstItems->setFont(m_secondFont);
    m_lstCategories->setStyleSheet(
        QStringLiteral("QListWidget { border: 1px solid %1; background: white; }"
                       "QListWidget::item { padding: 3px 4px; color: %1; }"
                       "QListWidget::item:selected { background: %1; color: white; }")
            .arg(first));
    // The side margins are the list's own: an item's side padding would widen it
    // past the width its wrapped text was measured for, cutting the text's end.
    m_lstItems->setStyleSheet(QStringLiteral("QListWidget { border: 1px solid %1; background: white;"
                                             " padding: 0px 4px; }"
                                             "QListWidget::item { padding: 3px 0px; color: black;"
                                             " border-bottom: 1px solid %2; }"
                                             "QListWidget::item:selected { background: %2; color: black; }")
                                  .arg(first, second));
}

void TextPicker::addCategory(const QString& category)
{
    if (m_items.contains(category))
        return;
    m_categories.append(category);
    m_items.insert(category, {});
    m_lstCategories->addItem(category);
}

void TextPicker::addItem(const QString& item, const QString& category)
{
    const auto it = m_items.find(category);
    if (it == m_items.end())
        return;
    it->append(item);
    if (category == m_current && !m_filling)
        m_lstItems->addItem(item);
}

void TextPicker::beginLoading()
{
    m_filling = true;
    m_lblHeading->setText(m_loadingMessage);
    if (isVisible())
        repaint();
}

void TextPicker::endLoading()
{
    m_filling = false;
    restoreState();
}

void TextPicker::afterCareerLoad() {}

void TextPicker::afterPersonalLoad() {}

void TextPicker::setAllowMultiSelect(bool value)
{
    m_multiSelect = value;
    m_lstItems->setSelectionMode(value ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    if (!value && !m_selected.isEmpty()) {
        m_selected.clear();
        fillItems();
    }
}

void TextPicker::showCategory(const QString& category)
{
    m_current = m_items.contains(category) ? category : QString();
    const int row = m_categories.indexOf(m_current);
    if (m_lstCategories->currentRow() != row) {
        m_filling = true;
        m_lstCategories->setCurrentRow(row);
        m_filling = false;
    }
    m_lblHeading->setText(m_current);
    fillItems();
}

void TextPicker::fillItems()
{
    m_filling = true;
    m_lstItems->clear();
    const QStringList items = m_items.value(m_current);
    const QSet<int> selected = m_selected.value(m_current);
    for (int row = 0; row < items.size(); ++row) {
        auto* item = new QListWidgetItem(items.at(row), m_lstItems);
        item->setSelected(selected.contains(row));
    }
    m_filling = false;
}

void TextPicker::keepSelection()
{
    QSet<int> rows;
    for (const QListWidgetItem* item : m_lstItems->selectedItems())
        rows.insert(m_lstItems->row(item));
    if (!m_multiSelect)
        m_selected.clear();
    if (rows.isEmpty())
        m_selected.remove(m_current);
    else
        m_selected.insert(m_current, rows);
}

void TextPicker::selectItem(const QString& category, int row, bool selected)
{
    if (row < 0 || row >= m_items.value(category).size())
        return;
    if (category != m_current)
        showCategory(category);
    if (!m_multiSelect)
        m_lstItems->clearSelection();
    m_lstItems->item(row)->setSelected(selected);
}

QString TextPicker::Selection() const
{
    QStringList chosen;
    for (const QString& category : m_categories) {
        QList<int> rows = m_selected.value(category).values();
        std::sort(rows.begin(), rows.end());
        const QStringList& items = m_items[category];
        for (int row : rows)
            chosen.append(items.at(row));
    }
    return chosen.join(QStringLiteral("\r\n"));
}

void TextPicker::storeState()
{
    if (m_stateName.isEmpty())
        return;
    CRegistry registry;
    if (registry.OpenKey(GApp::RegistryRootKey()))
        registry.WriteString(m_stateName, m_current);
    registry.CloseKey();
}

void TextPicker::restoreState()
{
    QString category;
    if (!m_stateName.isEmpty()) {
        CRegistry registry;
        if (registry.OpenKey(GApp::RegistryRootKey()))
            category = registry.ReadString(m_stateName);
        registry.CloseKey();
    }
    if (!m_items.contains(category))
        category = m_categories.value(0);
    showCategory(category);
}

bool TextPicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_lstItems && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !m_selected.isEmpty()) {
            emit OnSelectionConfirmed();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
