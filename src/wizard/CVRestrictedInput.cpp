/*
 * Controls what gets into an input box and checks the result. eventFilter() puts each typed
 * character to the restriction and notes in m_typedKey that the coming change is typing;
 * onChange() uses that note up, filters text that came another way, and checks it at once or after
 * a pause in typing. Derived classes supply the access to the text and connect their change signal
 * to onChange(). While m_armed is false, a change is taken as the wrapper's own and is not
 * handled.
 */
#include "wizard/CVRestrictedInput.h"

#include "model/careerdata/GIsis.h"
#include "core/ErrorGuard.h"
#include "wizard/CNullSemanticMistake.h"
#include "wizard/GCheckContext.h"
#include "wizard/ITextRestriction.h"

#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <QWidget>

CVRestrictedInput::CVRestrictedInput() : m_pendingCheck(new QTimer(this))
{
    m_pendingCheck->setSingleShot(true);
    m_pendingCheck->setInterval(kTypingPause);
    connect(m_pendingCheck, &QTimer::timeout, this, [this] {
        guarded(moduleName(), changeName(), [&] {
            // The page was left meanwhile: its box is checked when it is next changed.
            // Focus moved on to another box stays there.
            if (m_control && m_control->isVisible())
                check(controlText(), m_control->hasFocus());
        });
    });
}

CVRestrictedInput::~CVRestrictedInput()
{
    if (m_keyTarget)
        m_keyTarget->removeEventFilter(this);
}

void CVRestrictedInput::attach(QWidget* control, QWidget* keyTarget,
                               std::shared_ptr<ITextRestriction> rRestriction,
                               std::shared_ptr<ISemanticMistake> rSemanticMistake)
{
    // The filter leaves the former target first, so attaching again does not keep filtering the
    // old box.
    if (m_keyTarget)
        m_keyTarget->removeEventFilter(this);
    m_control = control;
    m_keyTarget = keyTarget;
    m_restriction = std::move(rRestriction);
    m_armed = true;
    m_semanticMistake = rSemanticMistake ? std::move(rSemanticMistake)
                                         : std::make_shared<CNullSemanticMistake>();
    if (m_keyTarget)
        m_keyTarget->installEventFilter(this);
    // The starting point for the next comparison, so text already in the box does not count as
    // inserted.
    m_lastText = m_control ? controlText() : QString();
}

bool CVRestrictedInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_keyTarget || event->type() != QEvent::KeyPress || !m_restriction)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Cleared at each key press, so an earlier character cannot vouch for a change it did not
    // cause.
    m_typedKey = false;
    if (key->text().isEmpty())
        return false; // keys without a character (arrows, function keys) are no key presses here
    bool refused = false;
    guarded(moduleName(), keyPressName(), [&] {
        const int keyAscii = key->text().at(0).unicode();
        // An accepted key 65 marks the change as typed. An accepted control character 22 does not,
        // so onChange() filters the text it brings.
        refused = !m_restriction->Exec(controlText(), keyAscii, selectionStart());
        // Other control keys (paste among them) bring text the restriction has not seen;
        // Backspace, Enter and Delete bring nothing it has not seen, and are typing too.
        m_typedKey = !refused && (keyAscii >= 32 || keyAscii == 8 || keyAscii == 13 || keyAscii == 127);
    });
    return refused;
}

void CVRestrictedInput::onChange()
{
    guarded(moduleName(), changeName(), [&] {
        if (!m_armed) {
            m_armed = true;
            return;
        }
        QString text = controlText();
        // Kept in a local because m_typedKey is cleared before the choice between waiting and
        // checking at once.
        const bool typed = m_typedKey;
        if (!m_typedKey && !m_ownText && m_restriction) {
            const QString kept = filterInserted(m_lastText, text);
            if (kept != text) {
                // Writing the text calls onChange() again; disarmed, that inner call skips the
                // handling and only updates m_lastText.
                m_armed = false;
                setControlText(kept);
                m_armed = true;
                text = kept;
            }
        }
        m_typedKey = false;
        if (GIsis::hasForbiddenChars(text)) {
            m_armed = false;
            setControlText(GIsis::removeForbiddenChars(text));
            m_armed = true;
        }
        if (typed) {
            // Starting a running timer begins the pause anew, so a run of quick keys leads to one
            // check after the last.
            m_pendingCheck->start();
        } else {
            m_pendingCheck->stop();
            check(text);
        }
        m_armed = true;
    });
    // Outside the guarded block, so it also runs after the early return for a change made while
    // disarmed.
    if (m_control)
        m_lastText = controlText();
}

void CVRestrictedInput::check(const QString& text, bool bringForward)
{
    // The callback may be called after this object is gone; the QPointer is null then.
    const QPointer<CVRestrictedInput> self(this);
    const GCheckContext::Scope box(m_control, [self] {
        if (self)
            self->checkAgain();
    });
    if (!m_semanticMistake->IsOk(text)) {
        m_semanticMistake->Report();
        // A failing check never takes the focus from where the person is working.
        if (bringForward && m_control && m_control->hasFocus())
            afterFailedCheck();
    }
}

// Checks again with bringForward false, so it never calls afterFailedCheck().
void CVRestrictedInput::checkAgain()
{
    guarded(moduleName(), changeName(), [&] {
        // A check waiting for a pause in typing judges the newer text anyway.
        if (m_control && !m_pendingCheck->isActive())
            check(controlText(), false);
    });
}

bool CVRestrictedInput::checkPending() const { return m_pendingCheck->isActive(); }

// Brings a waiting check forward, and does nothing when none waits. The timer is stopped first so
// the same text is not checked a second time.
void CVRestrictedInput::checkNow()
{
    guarded(moduleName(), changeName(), [&] {
        if (!m_pendingCheck->isActive())
            return;
        m_pendingCheck->stop();
        if (m_control)
            check(controlText());
    });
}

// Finds the inserted part as what lies between the common start and end of both texts, and puts it
// to the restriction one character at a time. From "12" to "17a2" the inserted part is "7a"; if
// digits alone are allowed, 7 is accepted at position 1, "a" ends the loop, and "172" is returned.
QString CVRestrictedInput::filterInserted(const QString& before, const QString& after)
{
    qsizetype prefix = 0;
    const qsizetype shorter = std::min(before.size(), after.size());
    while (prefix < shorter && before.at(prefix) == after.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    // The limit keeps the common end from overlapping the common start: from "11" to "111" the
    // start takes 2 characters and the end none, leaving one "1" as inserted.
    while (suffix < shorter - prefix && before.at(before.size() - 1 - suffix) == after.at(after.size() - 1 - suffix))
        ++suffix;
    const QString inserted = after.mid(prefix, after.size() - prefix - suffix);
    // Pure deletion, such as "123" to "13", is not put to the restriction.
    if (inserted.isEmpty())
        return after;
    const QString head = before.left(prefix);
    const QString tail = before.right(suffix);
    QString accepted;
    for (const QChar c : inserted) {
        // Forbidden characters pass here because onChange() removes them afterwards; the
        // restriction might refuse them and so cut off the rest of the text.
        if (!GIsis::hasForbiddenChars(QString(c))
            && !m_restriction->Exec(head + accepted + tail, c.unicode(), int(prefix + accepted.size())))
            break;
        accepted += c;
    }
    return head + accepted + tail;
}

QString CVRestrictedInput::Text() const
{
    return guarded(moduleName(), "Text", QString(), [&] { return m_control ? controlText() : QString(); });
}

qintptr CVRestrictedInput::hWnd() const
{
    // effectiveWinId() gives the window of the nearest native parent when the control has none of
    // its own, so the handle may not be the control's alone.
    return guarded(moduleName(), "hWnd", qintptr(0),
                   [&] { return m_control ? qintptr(m_control->effectiveWinId()) : qintptr(0); });
}

void CVRestrictedInput::SetFocus()
{
    if (m_control)
        m_control->setFocus();
}
