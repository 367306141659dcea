/*
 * Keeps one field's occurrences as a list of strings and edits them one at a time through a set of
 * controls. display() spreads the current occurrence over the controls by subfield letter,
 * collect() gathers them back, and UpdateContents() stores the result or drops an occurrence left
 * empty. The moves and NewOcc() call UpdateContents() before they set m_index, because it works on
 * the occurrence m_index points at. Edits stay in memory until saveToShelf(), which does not read
 * the controls: UpdateContents() has to run first for the last typing to be saved.
 */
#include "wizard/CVRepeatableField.h"

#include "model/careerdata/CPersonalInfo.h"
#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/CareerLogLayout.h"
#include "core/CString.h"
#include "core/CStringList.h"
#include "core/ErrorGuard.h"
#include "wizard/CNullFieldSanitizer.h"
#include "wizard/GFieldControls.h"

#include <QWidget>

#include <algorithm>

namespace {
constexpr const char* kCVRepeatableFieldModule = "CVRepeatableField.cls";

bool hasLetter(const CString& occ, const QString& letter)
{
    return occ.getDelims().contains(letter);
}

QString sortedByLetter(const QString& text)
{
    CString occ(text);
    occ.sortSubFields(true);
    return occ.Text();
}
} // namespace

// The list exists from the start, so Occurrences() has something to refer to before Create() has
// run.
CVRepeatableField::CVRepeatableField() : m_occurrences(std::make_unique<CStringList>()) {}
CVRepeatableField::~CVRepeatableField() = default;

void CVRepeatableField::Create(const Controls& rTextboxes, const Controls& rComboboxes, const QString& sEmptyField,
                               CPersonalInfo* rCareerLog, int lTag, std::shared_ptr<IFieldSanitizer> rSanitizer)
{
    guarded(kCVRepeatableFieldModule, "Create", [&] {
        m_textboxes = rTextboxes;
        m_comboboxes = rComboboxes;
        // The prefix keeps a text box and a combo box for the same letter as two entries;
        // display() cuts it off again with mid(1).
        for (auto it = rTextboxes.begin(); it != rTextboxes.end(); ++it)
            m_guarded.insert(QStringLiteral("t") + it.key(), it.value());
        for (auto it = rComboboxes.begin(); it != rComboboxes.end(); ++it)
            m_guarded.insert(QStringLiteral("c") + it.key(), it.value());
        m_careerLog = rCareerLog;
        m_tag = lTag;
        m_sanitizer = rSanitizer ? std::move(rSanitizer) : std::make_shared<CNullFieldSanitizer>();
        m_occurrences = std::make_unique<CStringList>();
        if (m_careerLog && m_careerLog->DB()) {
            if (const auto stored = m_careerLog->DB()->getFields(lTag, CareerLogShelf::Stored, crlfCrLf))
                m_occurrences->nAppend(*stored);
        }
        m_order = 2;
        m_emptyField = sortedByLetter(sEmptyField);
        m_index = 0;
        display();
    });
}

int CVRepeatableField::Count() const
{
    return m_occurrences ? m_occurrences->Count() : 0;
}

void CVRepeatableField::setOccurrences(const QStringList& occurrences)
{
    m_occurrences->Clear();
    for (const QString& occ : occurrences)
        m_occurrences->Add(occ);
    // The controls are not taken in first: display() overwrites whatever was typed in them with
    // the first new occurrence.
    m_index = occurrences.isEmpty() ? 0 : 1;
    m_dirty = true;
    display();
}

void CVRepeatableField::setOccurrence(int position, const QString& occurrence)
{
    guarded(kCVRepeatableFieldModule, "setOccurrence", [&] {
        if (position < 1 || position > Count() || m_occurrences->Item(position) == occurrence)
            return;
        m_occurrences->setItem(position, occurrence);
        m_dirty = true;
    });
}

void CVRepeatableField::emptyControls()
{
    // The former value is put back instead of false, so a call made while the field is already
    // displaying does not end that state early.
    const bool was = m_displaying;
    m_displaying = true;
    for (const auto& control : m_guarded)
        if (control)
            GFieldControls::setText(control, QString());
    m_displaying = was;
}

void CVRepeatableField::display()
{
    if (Count() == 0) {
        m_index = 0;
        emptyControls();
    } else {
        // Create() leaves m_index at 0, so with three stored occurrences it becomes 1 here; a
        // position of 4 would come down to 3.
        if (m_index < 1)
            m_index = 1;
        if (m_index > Count())
            m_index = Count();
        const CString occ(m_occurrences->Item(m_index));
        const bool was = m_displaying;
        m_displaying = true;
        for (auto it = m_guarded.begin(); it != m_guarded.end(); ++it)
            if (it.value())
                GFieldControls::setText(it.value(), occ.SubField(it.key().mid(1)));
        m_displaying = was;
    }
    emit FieldsDisplayed();
}

QString CVRepeatableField::collect(const QString& base)
{
    // Sent before a control is read, so a directly connected handler can still change the texts
    // that are about to be collected.
    emit BeforeMakeOcc();
    CString occ(base);
    auto take = [&](const Controls& controls) {
        for (auto it = controls.begin(); it != controls.end(); ++it) {
            const QPointer<QWidget> control = it.value();
            if (!control)
                continue;
            const QString value = GFieldControls::text(control).trimmed();
            const bool had = hasLetter(occ, it.key());
            // An empty control adds no subfield the occurrence did not have; otherwise merely
            // visiting it would make the text differ from the stored one.
            if (!had && value.isEmpty())
                continue;
            // The comparison trims both sides, so a stored " 12" shown in its control counts as
            // unchanged and keeps its leading space.
            if (had && occ.SubField(it.key()).trimmed() == value)
                continue;
            occ.setSubField(it.key(), value);
        }
    };
    // Combo boxes come second and so have the last word when a letter has a control of both kinds.
    take(m_textboxes);
    take(m_comboboxes);
    return occ.Text();
}

bool CVRepeatableField::controlsAllEmpty() const
{
    for (const auto& control : m_guarded)
        if (control && !GFieldControls::text(control).trimmed().isEmpty())
            return false;
    return true;
}

// Compares the occurrence with what the controls make of it and then keeps, removes or replaces
// it. m_changed is set only for a replacement; additions and removals set m_dirty alone.
void CVRepeatableField::UpdateContents()
{
    guarded(kCVRepeatableFieldModule, "UpdateContents", [&] {
        if (m_index < 1 || m_index > Count())
            return;
        const QString stored = m_occurrences->Item(m_index);
        const QString collected = collect(stored);
        if (collected == stored) {
            // Left untouched: only an occurrence holding nothing at all goes.
            if (CString(stored).allSubFieldsEmpty())
                removeAt(m_index);
            return;
        }
        // Clearing the controls removes the whole occurrence, including subfields that have no
        // control on the page.
        if (controlsAllEmpty()) {
            removeAt(m_index);
            return;
        }
        m_occurrences->setItem(m_index, sortedByLetter(collected));
        m_changed = true;
        m_dirty = true;
    });
}

void CVRepeatableField::removeAt(int position)
{
    m_occurrences->Remove(position);
    m_dirty = true;
    // The position stays, so the following occurrence moves into view. Removing 3 of 3 leads to 2,
    // and removing the only one leads to 0.
    if (m_index > Count())
        m_index = Count();
    display();
}

void CVRepeatableField::moveTo(const std::function<int(int from, bool removed)>& target)
{
    // Both are read before UpdateContents(), which may remove the occurrence and change m_index
    // and the count.
    const int from = m_index;
    const int before = Count();
    UpdateContents();
    // There is no valid position in an empty list, so a move ends on a fresh empty occurrence.
    // This also keeps the upper bound of the clamp below at 1 or more.
    if (Count() == 0) {
        NewOcc();
        return;
    }
    // Removing the occurrence just left can put the target past the end.
    m_index = std::clamp(target(from, Count() < before), 1, Count());
    display();
}

void CVRepeatableField::MoveFirst()
{
    guarded(kCVRepeatableFieldModule, "MoveFirst", [&] { moveTo([](int, bool) { return 1; }); });
}

void CVRepeatableField::MoveLast()
{
    // Count() is read inside the function, after a possible removal, so it is the new last
    // position.
    guarded(kCVRepeatableFieldModule, "MoveLast", [&] { moveTo([this](int, bool) { return Count(); }); });
}

void CVRepeatableField::MovePrevious()
{
    guarded(kCVRepeatableFieldModule, "MovePrevious", [&] { moveTo([](int from, bool) { return from - 1; }); });
}

// Leaving 2 of 4 gives 3. If 2 was removed, the former third is now 2, so the target stays 2.
// Leaving 4 of 4 gives 5, which moveTo() brings back to 4.
void CVRepeatableField::MoveNext()
{
    // Removing an emptied occurrence moves the next one up into its place.
    guarded(kCVRepeatableFieldModule, "MoveNext", [&] { moveTo([](int from, bool removed) { return removed ? from : from + 1; }); });
}

void CVRepeatableField::NewOcc()
{
    guarded(kCVRepeatableFieldModule, "NewOcc", [&] {
        UpdateContents();
        m_occurrences->Add(m_emptyField);
        m_index = Count();
        m_dirty = true;
        // The controls must be read before they are emptied. m_index already points at the new
        // occurrence when AfterNewOcc is sent.
        const QString latest = sortedByLetter(collect(m_emptyField));
        emptyControls();
        emit AfterNewOcc(latest);
    });
}

void CVRepeatableField::Delete()
{
    guarded(kCVRepeatableFieldModule, "Delete", [&] {
        if (m_index > 0 && m_index <= Count())
            removeAt(m_index);
        else
            display();
    });
}

void CVRepeatableField::CreateFirst()
{
    guarded(kCVRepeatableFieldModule, "CreateFirst", [&] {
        m_occurrences->AddHead(m_emptyField);
        // The controls are not emptied, so text already typed in them goes into this occurrence at
        // the next UpdateContents().
        m_index = 1;
        m_dirty = true;
    });
}

void CVRepeatableField::SetFocus()
{
    GFieldControls::focusFirst(controls());
}

QList<QWidget*> CVRepeatableField::controls() const
{
    QList<QWidget*> all;
    for (const auto& control : m_guarded)
        all << control.data();
    // The map runs by key, combo boxes ("c") before text boxes ("t"), which says nothing about the
    // page, hence the reordering.
    return GFieldControls::inTabOrder(all);
}

void CVRepeatableField::saveToShelf()
{
    guarded(kCVRepeatableFieldModule, "saveToShelf", [&] {
        if (!m_careerLog || !m_careerLog->DB())
            return;
        for (int i = 1; i <= Count(); ++i) {
            CString occ(m_occurrences->Item(i));
            // Only this copy is sorted, for the check; an occurrence that is not broken keeps its
            // stored order.
            occ.sortSubFields(false);
            if (m_sanitizer->isBroken(occ.Text())) {
                // fixIt() takes no argument, so it has to follow the isBroken() call for the same
                // occurrence.
                m_occurrences->setItem(i, m_sanitizer->fixIt());
                m_dirty = true;
            }
        }
        // Tested after the loop, because a repair there also makes the list due for writing.
        if (!m_dirty)
            return;
        m_careerLog->DB()->setFields(*m_occurrences, m_tag, true, CareerLogShelf::Stored);
        m_dirty = false;
    });
}
