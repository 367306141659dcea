/*
 * Connects the buttons of a navigator bar to a repeatable field and keeps the bar in step with it.
 * A click sends BeforeMove, moves the field and ends in afterClick(), which refreshes the bar,
 * sets the focus and sends AfterMove. refresh() turns count and position into a state for the
 * state machine, whose SetState signal leads to the matching row of kButtonTable. The state is
 * only as recent as the last refresh(), so one has to follow each change to the field.
 */
#include "wizard/CVRepeatableFieldNavigator.h"

#include "core/CStateMachine.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "services/GHyperMessageBox.h"
#include "widgets/common/RepeatableNavX.h"
#include "wizard/CHowToNewOcc.h"
#include "wizard/CVRepeatableField.h"

namespace {
constexpr const char* kCVRepeatableFieldNavigatorModule = "CVRepeatableFieldNavigator.cls";
constexpr int kDeleteHeader = 48601;
constexpr int kDeleteQuestion = 48602;
// The one result of getYesOrNo() that lets a deletion go ahead.
constexpr qint32 kYes = 6;

// Enabled buttons per state, in the order First, Previous, Next, Last, New, Delete.
constexpr bool kButtonTable[5][6] = {
    {false, false, true, true, true, true},
    {true, true, true, true, true, true},
    {true, true, false, false, true, true},
    {false, false, false, false, true, true},
    {false, false, false, false, true, false},
};

// The count is tested before the index, since a single occurrence is first and last at once and
// needs its own state. With three occurrences, the indexes 1, 2 and 3 give the states 1, 2 and 3.
int stateOf(int count, int index)
{
    if (count == 0)
        return 5;
    if (count == 1)
        return 4;
    if (index <= 1)
        return 1;
    if (index >= count)
        return 3;
    return 2;
}
} // namespace

CVRepeatableFieldNavigator::CVRepeatableFieldNavigator() = default;
// Defined here, where CStateMachine is a complete type, as the unique_ptr needs that to delete it.
CVRepeatableFieldNavigator::~CVRepeatableFieldNavigator() = default;

// Meant to run once for a bar: each call adds another set of connections, and a click would then
// move the field more than once. The click handlers use m_field without a test, so a bar has to
// come with a field.
void CVRepeatableFieldNavigator::Create(RepeatableNavX* rNav, std::shared_ptr<CVRepeatableField> rRepeatableField,
                                        const QString& sSingularName, const QString& sPluralName)
{
    guarded(kCVRepeatableFieldNavigatorModule, "Create", [&] {
        m_nav = rNav;
        m_field = std::move(rRepeatableField);
        m_singular = sSingularName;
        m_plural = sPluralName;
        if (m_nav) {
            // The six caption strings have consecutive numbers, 6520 to 6525, in the order of the
            // Button values; kButtonTable is indexed by the same order.
            for (int i = 0; i < 6; ++i)
                m_nav->setCaption(RepeatableNavX::Button(i), GString::rcString(6520 + i));
            m_nav->setHowToText(GString::rcString(2500)
                                    .replace(QLatin1String("%1"), m_singular)
                                    .replace(QLatin1String("%2"), m_plural));
            m_nav->setOfWord(GString::rcString(41040));
            connect(m_nav, &RepeatableNavX::OnFirstClick, this, [this] {
                emit BeforeMove();
                m_field->MoveFirst();
                afterClick(false);
            });
            connect(m_nav, &RepeatableNavX::OnPreviousClick, this, [this] {
                emit BeforeMove();
                m_field->MovePrevious();
                afterClick(false);
            });
            connect(m_nav, &RepeatableNavX::OnNextClick, this, [this] {
                emit BeforeMove();
                m_field->MoveNext();
                afterClick(false);
            });
            connect(m_nav, &RepeatableNavX::OnLastClick, this, [this] {
                emit BeforeMove();
                m_field->MoveLast();
                afterClick(false);
            });
            connect(m_nav, &RepeatableNavX::OnDeleteClick, this, [this] {
                // A deleted entry cannot be brought back: the person says so first.
                if (!deleteConfirmed())
                    return;
                // Sent only after the yes, so listeners hear nothing of a deletion that was
                // declined.
                emit BeforeMove();
                m_field->Delete();
                afterClick(false);
            });
            connect(m_nav, &RepeatableNavX::OnNewClick, this, [this] {
                emit BeforeMove();
                // With no occurrence yet, CreateFirst() is used because it leaves the controls
                // alone and so keeps text already typed, while NewOcc() would empty them.
                if (m_field->Count() > 0)
                    m_field->NewOcc();
                else
                    m_field->CreateFirst();
                afterClick(true);
            });
            connect(m_nav, &RepeatableNavX::OnHowToClick, this, [this] { showHowTo(); });
        }
        m_state = std::make_unique<CStateMachine>();
        m_state->SetState.connect([this](qint32 state) { m_rState_SetState(state); });
        m_state->setCount(5);
        // Sets the buttons from the machine's present state directly, without relying on a signal
        // for it.
        m_rState_SetState(m_state->State());
        emit BeforeMove();
        // MoveFirst() on an empty list would add an empty occurrence, so a field without any is
        // left as it is.
        if (m_field && m_field->Count() > 0)
            m_field->MoveFirst();
        refresh();
        emit AfterMove();
    });
}

int CVRepeatableFieldNavigator::State() const
{
    return m_state ? m_state->State() : 0;
}

void CVRepeatableFieldNavigator::m_rState_SetState(int state)
{
    guarded(kCVRepeatableFieldNavigatorModule, "m_rState_SetState", [&] {
        // The range test protects the table access below: state 4 reads row 3, which enables just
        // New and Delete, and a state of 0 or 6 would read outside the table.
        if (!m_nav || state < 1 || state > 5)
            return;
        for (int i = 0; i < 6; ++i)
            m_nav->setButtonEnabled(RepeatableNavX::Button(i), kButtonTable[state - 1][i]);
    });
}

void CVRepeatableFieldNavigator::refresh()
{
    if (!m_field || !m_state)
        return;
    m_state->setState(stateOf(m_field->Count(), m_field->Index()));
    if (m_nav) {
        m_nav->setPosition(m_field->Index());
        m_nav->setCount(m_field->Count());
    }
}

// The bar is refreshed and the focus is in the field's first control before listeners are told;
// after New, NewClick comes ahead of AfterMove.
void CVRepeatableFieldNavigator::afterClick(bool newClick)
{
    guarded(kCVRepeatableFieldNavigatorModule, "afterClick", [&] {
        refresh();
        m_field->SetFocus();
        if (newClick)
            emit NewClick();
        emit AfterMove();
    });
}

void CVRepeatableFieldNavigator::CreateFirst()
{
    guarded(kCVRepeatableFieldNavigatorModule, "CreateFirst", [&] {
        emit BeforeMove();
        // Once the occurrence is made, refresh() leads to state 4, so further typing adds no more.
        // The focus is not touched, and both signals are sent even when nothing is created.
        if (State() == 5 && m_field) {
            m_field->CreateFirst();
            refresh();
        }
        emit AfterMove();
    });
}

// For the second of three occurrences, %1 becomes 2 and %2 becomes 3. The plural name goes in
// last, so a percent sign in it is not taken for one of the other placeholders. No is the default
// answer, and without a field the result is no as well.
bool CVRepeatableFieldNavigator::deleteConfirmed() const
{
    if (!m_field)
        return false;
    const QString question = GString::rcString(kDeleteQuestion)
                                 .replace(QLatin1String("%1"), QString::number(m_field->Index()))
                                 .replace(QLatin1String("%2"), QString::number(m_field->Count()))
                                 .replace(QLatin1String("%3"), m_plural);
    return GHyperMessageBox::getYesOrNo(GString::rcString(kDeleteHeader), question, EDefaultAnswer::No,
                                        m_nav ? m_nav->window() : nullptr)
        == kYes;
}

void CVRepeatableFieldNavigator::showHowTo()
{
    guarded("CVRepeatableFieldNavigator", "m_rNav_OnHowToClick", [&] {
        CHowToNewOcc window(m_nav ? m_nav->window() : nullptr);
        window.showHowTo(m_singular, m_plural);
    });
}

// Null before Create() and again once the bar widget has been destroyed, as m_nav is a QPointer.
RepeatableNavX* CVRepeatableFieldNavigator::Bar() const
{
    return m_nav;
}
