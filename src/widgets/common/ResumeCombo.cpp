#include "widgets/common/ResumeCombo.h"

#include "core/GString.h"
#include "model/dispatches/GDispatchFiles.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QAbstractItemView>
#include <QStandardItemModel>
#include <QStylePainter>

namespace {

QString rootOf(const QString& folder)
{
    return folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

ResumeCombo::ResumeCombo(QWidget* parent) : QComboBox(parent)
{
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
    connect(this, qOverload<int>(&QComboBox::activated), this, &ResumeCombo::onActivated);
}

void ResumeCombo::setHintText(const QString& text) { setToolTip(text); }

void ResumeCombo::setPromptText(const QString& text)
{
    m_prompt = text;
    refresh();
}

void ResumeCombo::setCurrentName(const QString& name)
{
    m_current = name;
    refresh();
}

void ResumeCombo::setFolder(const QString& folder)
{
    m_folder = folder;
    refresh();
}

QStringList ResumeCombo::dispatchFolders(const QString& folder)
{
    QStringList names = GDispatchFiles::names(rootOf(folder));
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(), collator);
    return names;
}

void ResumeCombo::refresh()
{
    const QSignalBlocker block(this);
    clear();
    addItem(m_prompt);
    if (auto* items = qobject_cast<QStandardItemModel*>(model()))
        items->item(0)->setEnabled(false);
    for (const QString& name : dispatchFolders(m_folder)) {
        // Marked as the list of "Gestionar Currículos" marks it.
        const GDispatchFiles::Problem problem = GDispatchFiles::problem(rootOf(m_folder), name);
        addItem(QIcon::fromTheme(problem == GDispatchFiles::Problem::None ? QStringLiteral("x-office-document")
                                                                         : QStringLiteral("dialog-warning")),
                name);
        if (problem != GDispatchFiles::Problem::None)
            setItemData(count() - 1, GString::rcString(48653).arg(GDispatchFiles::problemWords(problem, name)),
                    Qt::ToolTipRole);
    }
    const int open = m_current.isEmpty() ? -1 : findText(m_current, Qt::MatchExactly | Qt::MatchCaseSensitive);
    setCurrentIndex(open > 0 ? open : 0);
}

QStringList ResumeCombo::names() const
{
    QStringList out;
    for (int i = 1; i < count(); ++i)
        out << itemText(i);
    return out;
}

void ResumeCombo::showPopup()
{
    refresh();
    QComboBox::showPopup();
}

void ResumeCombo::keyPressEvent(QKeyEvent* event)
{
    const bool open = view() && view()->isVisible();
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!open && plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->accept();
        onActivated(currentIndex());
        return;
    }
    m_browsing = !open;
    QComboBox::keyPressEvent(event);
    m_browsing = false;
}

void ResumeCombo::focusOutEvent(QFocusEvent* event)
{
    if (event->reason() != Qt::PopupFocusReason && !(view() && view()->isVisible()))
        refresh();
    QComboBox::focusOutEvent(event);
}

void ResumeCombo::onActivated(int index)
{
    if (index <= 0 || m_browsing)
        return;
    const QString name = itemText(index);
    // Until the dispatch is really open the box goes on naming the one that is.
    refresh();
    emit itemPicked(name);
}

void ResumeCombo::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The closed box names the résumé only: its mark is for the list.
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect text = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight, text.width());
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
