/*
 * Creates plain page controls and supplies the helpers that tie them together. Controls are found
 * by object name: the makers set the names, byLetter turns a table of letters and names into a
 * map, and restrictAll wraps the controls of that map. Position is not set here, except for
 * dialogs, which centerOverOwner moves. Widgets and focus filters belong to their Qt parent, while
 * the wrappers live only as long as the caller's list.
 */
#include "wizard/GPageWidgets.h"

#include "controls/GForms.h"
#include "core/GString.h"
#include "wizard/CVRestrictedCombobox.h"
#include "wizard/CVRestrictedTextbox.h"
#include "wizard/GIsisRestrictedFields.h"
#include "wizard/ISemanticMistake.h"

#include <QScreen>
#include <algorithm>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace {

// Belongs to the control it watches, so it goes with it.
class CFocusOutReaction : public QObject {
public:
    CFocusOutReaction(QWidget* control, std::function<void()> reaction)
        : QObject(control), m_reaction(std::move(reaction))
    {
        control->installEventFilter(this);
    }

protected:
    // The reaction runs before the control itself handles the event. The event then goes on to the
    // base class, so the control still sees its loss of focus.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A combo box's own list taking the focus is no leaving.
        if (event->type() == QEvent::FocusOut && watched == parent()
            && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            m_reaction();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_reaction;
};

} // namespace

namespace GPageWidgets {

QLabel* heading(QWidget* parent, const char* name, int textId)
{
    auto* title = label(parent, name, textId);
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(12);
    font.setBold(true);
    title->setFont(font);
    return title;
}

QLabel* label(QWidget* parent, const char* name, int textId)
{
    // An id of 0 or less gives an empty label without asking the string table, for captions filled
    // in later.
    auto* caption = new QLabel(textId > 0 ? GString::rcString(textId) : QString(), parent);
    caption->setObjectName(QString::fromLatin1(name));
    return caption;
}

QLineEdit* textBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QComboBox* comboBox(QWidget* parent, const char* name)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    // The page adds what the user types itself, where it wants it.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(15);
    // A long entry must not widen the page.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(8);
    return combo;
}

QFrame* separator(QWidget* parent, const char* name)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

void setTag(std::initializer_list<QWidget*> controls, int topic)
{
    // Null entries are skipped. Topic 0 is written as "0", which replaces a topic set earlier.
    for (QWidget* control : controls)
        if (control)
            control->setProperty(GForms::kTagProperty, QString::number(topic));
}

void setTagOfChildren(QWidget* section, int topic)
{
    setTag({section}, topic);
    // The search goes through all levels below the section and overwrites topics already there. A
    // child with a topic of its own must get it after this call, and children added later get
    // none.
    for (QWidget* child : section->findChildren<QWidget*>())
        setTag({child}, topic);
}

// The dialog needs its final size before this call, since the position is worked out from the size
// it has now.
void centerOverOwner(QWidget* dialog)
{
    QWidget* owner = dialog ? dialog->parentWidget() : nullptr;
    if (!owner)
        return;
    const QRect ownerFrame = owner->window()->frameGeometry();
    QRect placed(QPoint(), dialog->frameGeometry().size());
    placed.moveCenter(ownerFrame.center());
    if (const QScreen* screen = owner->window()->screen()) {
        const QRect area = screen->availableGeometry();
        // QRect's right edge is left + width - 1, hence the + 1: on an area from 0 to 1919, a
        // dialog 800 wide may start at 1120 at most. The inner max keeps the upper limit from
        // falling below the lower one, which std::clamp forbids; a dialog wider than the screen
        // starts at the left edge.
        placed.moveLeft(std::clamp(placed.left(), area.left(), std::max(area.left(), area.right() - placed.width() + 1)));
        placed.moveTop(std::clamp(placed.top(), area.top(), std::max(area.top(), area.bottom() - placed.height() + 1)));
    }
    dialog->move(placed.topLeft());
}

void onFocusOut(QWidget* control, std::function<void()> reaction)
{
    // The control owns the filter, so nothing is kept here. A second call for the same control
    // adds a second reaction.
    if (control)
        new CFocusOutReaction(control, std::move(reaction));
}

QMap<QString, QWidget*> byLetter(const QWidget* form, LetterTable table)
{
    QMap<QString, QWidget*> controls;
    for (const auto& [letter, name] : table)
        if (auto* control = form->findChild<QWidget*>(QString::fromLatin1(name)))
            controls.insert(QString::fromLatin1(letter), control);
    return controls;
}

void restrictAll(const QMap<QString, QWidget*>& controls, std::vector<std::shared_ptr<CVRestrictedInput>>& keep)
{
    for (QWidget* control : controls) {
        // Declared inside the loop so that each control gets a check of its own; the maker fills
        // this variable.
        std::shared_ptr<ISemanticMistake> noCheck;
        // Combo boxes have their own wrapper type; anything else in the map is treated as a text
        // box.
        if (auto* combo = qobject_cast<QComboBox*>(control))
            keep.push_back(GIsisFields::makeIsisRestrictedComboBox(combo, noCheck));
        else
            keep.push_back(GIsisFields::makeIsisRestrictedTextBox(control, noCheck));
    }
}

} // namespace GPageWidgets
