#include "dispatch/CVPersonalInfoPicker.h"

#include "controls/GIconTheme.h"
#include "model/careerdata/CIsisPointer.h"
#include "model/careerdata/CIsisPointers.h"
#include "model/careerdata/CPersonalInfo.h"
#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/CareerLogLayout.h"
#include "model/careerdata/GPersonalInfo.h"
#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "core/CException.h"
#include "core/CMap.h"
#include "core/CString.h"
#include "core/CStringList.h"
#include "core/CStateMachine.h"
#include "core/ErrorGuard.h"
#include "core/GRtfSpec.h"
#include "core/GString.h"
#include "services/CCareerLogDirSwitcher.h"
#include "services/GPlainBox.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

const char* const kCVPersonalInfoPickerModule = "CVPersonalInfoPicker";
enum Role { KeyRole = Qt::UserRole, TagRole, OccRole, TickedRole, ImageRole };
const QColor kTickedCaption(167, 10, 88);
constexpr int kPictureTag = 503;

// The pictures behind the tree's image keys, from the desktop's icon theme.
const QHash<QString, const char*>& themeNames()
{
    static const QHash<QString, const char*> names = {
        {"folder_closed", "folder"},
        {"folder_open", "folder-open"},
        {"name", "avatar-default"},
        {"address", "go-home"},
        {"phone", "phone"},
        {"email", "mail-unread"},
        {"url", "web-browser"},
        {"honors", "starred"},
        {"secondary_education", "accessories-dictionary"},
        {"higher_education", "accessories-dictionary"},
        {"courses", "x-office-presentation"},
        {"professional_experience", "applications-engineering"},
        {"profile", "user-info"},
        {"employment_experience", "x-office-address-book"},
        {"languages", "preferences-desktop-locale"},
        {"computer_skills", "computer"},
        {"publications", "x-office-document"},
        {"references", "system-users"},
        {"events", "x-office-calendar"},
        {"activities", "applications-games"},
        {"international_exposure", "network-workgroup"},
        {"date_of_birth", "x-office-calendar"},
        {"driving_license", "contact-new"},
        {"marital_status", "system-users"},
        {"picture", "avatar-default"},
        {"nationality", "network-workgroup"},
        {"document", "contact-new"},
        {"sex", "avatar-default"},
        {"green_card", "contact-new"},
        {"own_car", "contact-new"},
    };
    return names;
}

} // namespace

CVPersonalInfoPicker::CVPersonalInfoPicker() = default;
CVPersonalInfoPicker::~CVPersonalInfoPicker() = default;

QIcon CVPersonalInfoPicker::imageOf(const QString& key) const
{
    const auto it = themeNames().constFind(key);
    return it == themeNames().constEnd() ? QIcon() : GIconTheme::plainIcon(QString::fromLatin1(*it));
}

void CVPersonalInfoPicker::Create(QTreeWidget* rTreeView, QLineEdit* rTitle, QTextEdit* rContents,
                                  QLabel* rGraphicContents, CPersonalInfo* rCareerLog)
{
    guarded(kCVPersonalInfoPickerModule, "Create", [&] {
        m_tree = rTreeView;
        m_title = rTitle;
        m_contents = rContents;
        m_graphicContents = rGraphicContents;
        m_careerLog = rCareerLog;
        m_rDFA = std::make_unique<CStateMachine>();
        m_rDFA->SetState.connect([this](qint32 state) { m_rDFA_SetState(state); });
        m_rDFA->setCount(2);
        if (m_title)
            m_title->setReadOnly(true);
        if (m_contents)
            m_contents->setReadOnly(true);
        m_tree->clear();
        m_byKey.clear();
        m_inOrder.clear();
        m_tree->setHeaderHidden(true);
        const auto edition = GVersion::Current();
        if (!edition)
            raiseError(91, QString::fromLatin1(kCVPersonalInfoPickerModule), QStringLiteral("No edition fills the tree"));
        m_leafFormats = edition->makeTitleLeafs();
        m_contentFormats = edition->makeContentLeafs();
        m_nodeFormats = edition->makeTitleNodes();
        {
            CCareerLogDirSwitcher inCareerLogFolder;
            m_updating = true;
            edition->loadFirstLevelGroups(this);
            edition->loadPersonalData(this, m_careerLog, CareerLogShelf::Stored);
            edition->loadEducation(this, m_careerLog, CareerLogShelf::Stored);
            edition->loadSkills(this, m_careerLog, CareerLogShelf::Stored);
            edition->loadWorkHistory(this, m_careerLog, CareerLogShelf::Stored);
            edition->loadAdditionalInfo(this, m_careerLog, CareerLogShelf::Stored);
            edition->checkDefaultPersonalInfo(this, this, m_careerLog, CareerLogShelf::Stored);
            m_updating = false;
        }
        refreshGroups();
        for (QTreeWidgetItem* item : m_inOrder)
            if (item->childCount() > 0)
                item->setExpanded(true);
        if (QTreeWidgetItem* root = nodeOf(QStringLiteral("root")))
            m_tree->setCurrentItem(root);
        showNode(m_tree->currentItem());
        connect(m_tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) { onItemChanged(item); });
        connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) { onItemClicked(item); });
        // The panes follow the selected node however it was reached (keys too).
        connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
            guarded(kCVPersonalInfoPickerModule, "tvwData_NodeClick", [&] { showNode(item); });
        });
        connect(m_tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
            const QString open = m_expandedImages.value(keyOf(item));
            if (!open.isEmpty())
                item->setIcon(0, imageOf(open));
        });
        connect(m_tree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
            if (m_expandedImages.contains(keyOf(item)))
                item->setIcon(0, imageOf(item->data(0, ImageRole).toString()));
        });
    });
}

bool CVPersonalInfoPicker::addNode(const Node& node)
{
    if (!m_tree || (!node.key.isEmpty() && m_byKey.contains(node.key)))
        return false;
    QTreeWidgetItem* parent = nullptr;
    if (!node.parentKey.isEmpty()) {
        parent = m_byKey.value(node.parentKey);
        if (!parent)
            return false;
    }
    const bool was = m_updating;
    m_updating = true;
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
    item->setText(0, node.text);
    item->setData(0, KeyRole, node.key);
    item->setData(0, TagRole, node.fieldTag);
    item->setData(0, OccRole, node.occurrence);
    item->setData(0, ImageRole, node.image);
    item->setIcon(0, imageOf(node.expanded && !node.expandedImage.isEmpty() ? node.expandedImage : node.image));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
    item->setData(0, TickedRole, false);
    if (node.bold) {
        QFont font = item->font(0);
        font.setBold(true);
        item->setFont(0, font);
    }
    if (!node.key.isEmpty()) {
        m_byKey.insert(node.key, item);
        if (!node.expandedImage.isEmpty())
            m_expandedImages.insert(node.key, node.expandedImage);
    }
    m_inOrder.push_back(item);
    item->setExpanded(node.expanded);
    m_updating = was;
    return true;
}

QTreeWidgetItem* CVPersonalInfoPicker::nodeOf(const QString& key) const { return m_byKey.value(key); }
int CVPersonalInfoPicker::fieldTagOf(const QTreeWidgetItem* item) { return item->data(0, TagRole).toInt(); }
int CVPersonalInfoPicker::occurrenceOf(const QTreeWidgetItem* item) { return item->data(0, OccRole).toInt(); }
QString CVPersonalInfoPicker::keyOf(const QTreeWidgetItem* item) { return item->data(0, KeyRole).toString(); }
bool CVPersonalInfoPicker::isTicked(const QTreeWidgetItem* item) { return item->checkState(0) == Qt::Checked; }

void CVPersonalInfoPicker::setTicked(QTreeWidgetItem* item, bool ticked)
{
    const bool was = m_updating;
    m_updating = true;
    item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    item->setData(0, TickedRole, ticked);
    m_updating = was;
}

// ---- Tick rules

void CVPersonalInfoPicker::refreshGroups()
{
    // Children come after their parent in m_inOrder: walking it backwards
    // settles every child before its parent.
    for (auto it = m_inOrder.rbegin(); it != m_inOrder.rend(); ++it) {
        QTreeWidgetItem* node = *it;
        if (node->childCount() == 0)
            continue;
        int ticked = 0;
        int touched = 0;
        for (int i = 0; i < node->childCount(); ++i) {
            const Qt::CheckState state = node->child(i)->checkState(0);
            ticked += state == Qt::Checked ? 1 : 0;
            touched += state != Qt::Unchecked ? 1 : 0;
        }
        const Qt::CheckState state = ticked == node->childCount() ? Qt::Checked
            : touched > 0                                        ? Qt::PartiallyChecked
                                                                 : Qt::Unchecked;
        const bool was = m_updating;
        m_updating = true;
        node->setCheckState(0, state);
        node->setData(0, TickedRole, state == Qt::Checked);
        m_updating = was;
    }
}

bool CVPersonalInfoPicker::checkSubtree(QTreeWidgetItem* node, bool fUncheck)
{
    bool all = true;
    for (int i = 0; i < node->childCount(); ++i) {
        QTreeWidgetItem* child = node->child(i);
        const bool ticked = child->childCount() > 0 ? checkSubtree(child, fUncheck) : checkLeaf(child, fUncheck);
        all = all && ticked;
    }
    setTicked(node, !fUncheck && all);
    return all;
}

void CVPersonalInfoPicker::checkNode(const QString& sKey, bool fUncheck)
{
    guarded(kCVPersonalInfoPickerModule, "checkNode", [&] {
        QTreeWidgetItem* node = nodeOf(sKey);
        if (!node)
            raiseError(35601, QString::fromLatin1(kCVPersonalInfoPickerModule), QStringLiteral("Element not found: ") + sKey);
        checkSubtree(node, fUncheck);
    });
}

bool CVPersonalInfoPicker::checkLeaf(QTreeWidgetItem* rNode, bool fUncheck)
{
    return guarded(kCVPersonalInfoPickerModule, "checkLeaf", false, [&] {
        if (fUncheck) {
            setTicked(rNode, false);
            return true;
        }
        // Judged by the field alone, so all leaves of one field go alike.
        if (m_careerLog && !m_careerLog->IsFieldEmpty(fieldTagOf(rNode), CareerLogShelf::Stored))
            setTicked(rNode, true);
        return isTicked(rNode);
    });
}

void CVPersonalInfoPicker::checkFirstChildren(const QString& sKey, int lNumChildren)
{
    try {
        QTreeWidgetItem* node = nodeOf(sKey);
        if (!node)
            raiseError(35601, QString::fromLatin1(kCVPersonalInfoPickerModule), QStringLiteral("Element not found: ") + sKey);
        for (int i = 0; i < node->childCount() && i < lNumChildren; ++i)
            setTicked(node->child(i), true);
    } catch (const CException& e) {
        GPlainBox::show(QStringLiteral("CVPersonalInfoPicker.checkFirstChildren"), GPlainBox::Icon::None,
                        GString::rcString(8700),
                        QStringLiteral("CVPersonalInfoPicker>>checkFirstChildren\n%1\n%2\n%3")
                            .arg(e.number())
                            .arg(e.description(), e.source()));
    }
}

int CVPersonalInfoPicker::getJobSearchSituation()
{
    return guarded(kCVPersonalInfoPickerModule, "getJobSearchSituation", 0,
                   [&] { return m_careerLog ? m_careerLog->JobSearchSituation() : 0; });
}

void CVPersonalInfoPicker::enforceSingleProfile(QTreeWidgetItem* leaf)
{
    QTreeWidgetItem* parent = leaf->parent();
    for (int i = 0; parent && i < parent->childCount(); ++i)
        setTicked(parent->child(i), false);
    setTicked(leaf, true);
}

void CVPersonalInfoPicker::onItemChanged(QTreeWidgetItem* item)
{
    if (m_updating)
        return;
    const bool ticked = isTicked(item);
    if (ticked == item->data(0, TickedRole).toBool())
        return; // the text changed, not the tick
    guarded(kCVPersonalInfoPickerModule, "tvwData_NodeCheck", [&] {
        item->setData(0, TickedRole, ticked);
        const bool hasChildren = item->childCount() > 0;
        const bool profileGroup = keyOf(item) == QLatin1String("profile");
        if (!hasChildren && fieldTagOf(item) == CareerLogTag::Profile)
            enforceSingleProfile(item);
        if (profileGroup && hasChildren) {
            refreshGroups();
            return;
        }
        if (isTicked(item))
            checkSubtree(item, false);
        else
            checkSubtree(item, true);
        refreshGroups();
        m_tree->setCurrentItem(item);
        showNode(item);
    });
}

void CVPersonalInfoPicker::onItemClicked(QTreeWidgetItem* item)
{
    emit treeClicked();
    guarded(kCVPersonalInfoPickerModule, "tvwData_NodeClick", [&] { showNode(item); });
}

// ---- The panes

void CVPersonalInfoPicker::m_rDFA_SetState(qint32 state)
{
    guarded(kCVPersonalInfoPickerModule, "m_rDFA_SetState", [&] {
        QWidget* front = state == 1 ? static_cast<QWidget*>(m_contents.data()) : m_graphicContents.data();
        QWidget* back = state == 1 ? static_cast<QWidget*>(m_graphicContents.data()) : m_contents.data();
        if (back)
            back->hide();
        if (front) {
            front->show();
            front->raise();
            front->update();
        }
    });
}

QString CVPersonalInfoPicker::contentOf(const QTreeWidgetItem* item)
{
    const int tag = fieldTagOf(item);
    QString format = m_contentFormats && m_contentFormats->Exists(tag) ? m_contentFormats->Item(tag).toString()
                                                                        : QString();
    format.replace(QChar(0xB7), QString::number(occurrenceOf(item)));
    QString text = format.isEmpty() || !m_careerLog
                       ? QString()
                       : m_careerLog->DB()->format(format, CareerLogShelf::Stored, true, crlfCrLf);
    if (text.trimmed().isEmpty())
        text = GString::rcString(2306);
    text = GRtfSpec::decodeEvilChars(GPersonalInfo::removeDoublePunctuation(text));
    return text.replace(QStringLiteral("\\par"), QStringLiteral("\r\n"));
}

void CVPersonalInfoPicker::showNode(QTreeWidgetItem* item)
{
    if (!item || !m_rDFA)
        return;
    m_rDFA->setState(fieldTagOf(item) == kPictureTag ? 2 : 1);
    const bool ticked = isTicked(item);
    if (m_title) {
        QPalette pal = m_title->palette();
        pal.setColor(QPalette::Text, ticked ? kTickedCaption : QApplication::palette().color(QPalette::Text));
        m_title->setPalette(pal);
    }
    if (m_contents && m_rDFA->State() == 1) {
        QPalette pal = m_contents->palette();
        pal.setColor(QPalette::Text, QApplication::palette().color(ticked ? QPalette::Active : QPalette::Disabled,
                                                                    QPalette::Text));
        m_contents->setPalette(pal);
    }
    if (item->childCount() > 0) {
        if (m_contents)
            m_contents->clear();
        if (m_graphicContents)
            m_graphicContents->clear();
        showTitle(item->text(0));
        if (m_contents)
            m_contents->setPlainText(GString::rcString(keyOf(item) == QLatin1String("profile") ? 2307 : 2305));
        return;
    }
    showTitle(item->text(0));
    if (m_contents && m_rDFA->State() == 1)
        m_contents->setPlainText(contentOf(item));
}

void CVPersonalInfoPicker::showTitle(const QString& text)
{
    if (!m_title)
        return;
    m_title->setText(text);
    // A long title reads from its beginning; the box would otherwise show its end.
    m_title->setCursorPosition(0);
}

// ---- Commit

QString CVPersonalInfoPicker::numberedPhone(const QString& occurrence)
{
    CString phone(occurrence);
    if (!phone.SubField(PhoneSub::Number).trimmed().isEmpty())
        return occurrence;
    // A number typed into the kind box is the phone's number; a kind alone has
    // nothing to show.
    const QString kind = phone.SubField(PhoneSub::Kind).trimmed();
    if (!GPersonalInfo::isPhoneNumber(kind))
        return {};
    phone.setSubField(PhoneSub::Kind, QString());
    phone.setSubField(PhoneSub::Number, kind);
    return phone.Text();
}

void CVPersonalInfoPicker::CommitToShelf()
{
    guarded(kCVPersonalInfoPickerModule, "CommitToShelf", [&] {
        m_selectedPointers = std::make_shared<CIsisPointers>();
        if (!m_careerLog)
            return;
        for (QTreeWidgetItem* item : m_inOrder) {
            const int occ = occurrenceOf(item);
            if (occ > 0 && isTicked(item))
                m_selectedPointers->Add(fieldTagOf(item), occ);
        }
        selectionToShelf(*m_careerLog, *m_selectedPointers);
    });
}

void CVPersonalInfoPicker::selectionToShelf(CPersonalInfo& careerLog, const CIsisPointers& selection)
{
    CCareerLogDirSwitcher inCareerLogFolder;
    const auto db = careerLog.DB();
    db->zapShelf(CareerLogShelf::Working);
    CStringList phones;
    for (const auto& pointer : selection.NewEnum()) {
        const int tag = pointer->Field(), occ = pointer->Occ();
        if (tag == CareerLogTag::Phones) {
            const QString phone =
                numberedPhone(db->getFields(CareerLogTag::Phones, CareerLogShelf::Stored, crlfAsStored)->Item(occ));
            if (!phone.isEmpty())
                phones.AddTail(phone);
            continue;
        }
        db->copyFieldOcc(tag, occ, CareerLogShelf::Stored, CareerLogShelf::Working);
    }
    if (phones.Count() > 0)
        db->setFields(phones, CareerLogTag::Phones, true, CareerLogShelf::Working);
    for (int tag = 101; tag <= 107; ++tag)
        db->copyFieldToTemp(tag);
    db->addRuntimeFields(false);
}
