#include "wizard/CVRestrictedInput.h"

#include "careerdata/GIsis.h"
#include "core/ErrorGuard.h"
#include "wizard/CNullSemanticMistake.h"
#include "wizard/ITextRestriction.h"

#include <QKeyEvent>
#include <algorithm>
#include <QWidget>

CVRestrictedInput::CVRestrictedInput() = default;

CVRestrictedInput::~CVRestrictedInput()
{
    if (m_keyTarget)
        m_keyTarget->removeEventFilter(this);
}

void CVRestrictedInput::attach(QWidget* control, QWidget* keyTarget,
                               std::shared_ptr<ITextRestriction> rRestriction,
                               std::shared_ptr<ISemanticMistake> rSemanticMistake)
{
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
    m_lastText = m_control ? controlText() : QString();
}

bool CVRestrictedInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_keyTarget || event->type() != QEvent::KeyPress || !m_restriction)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    m_typedKey = false;
    if (key->text().isEmpty())
        return false; // keys without a character (arrows, function keys) are no key presses here
    bool refused = false;
    guarded(moduleName(), keyPressName(), [&] {
        const int keyAscii = key->text().at(0).unicode();
        refused = !m_restriction->Exec(controlText(), keyAscii, selectionStart());
        // Control keys (paste among them) bring text the restriction has not seen.
        m_typedKey = !refused && keyAscii >= 32;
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
        if (!m_typedKey && !m_ownText && m_restriction) {
            const QString kept = filterInserted(m_lastText, text);
            if (kept != text) {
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
        if (!m_semanticMistake->IsOk(text)) {
            m_semanticMistake->Report();
            afterFailedCheck();
        }
        m_armed = true;
    });
    if (m_control)
        m_lastText = controlText();
}

QString CVRestrictedInput::filterInserted(const QString& before, const QString& after)
{
    qsizetype prefix = 0;
    const qsizetype shorter = std::min(before.size(), after.size());
    while (prefix < shorter && before.at(prefix) == after.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && before.at(before.size() - 1 - suffix) == after.at(after.size() - 1 - suffix))
        ++suffix;
    const QString inserted = after.mid(prefix, after.size() - prefix - suffix);
    if (inserted.isEmpty())
        return after;
    const QString head = before.left(prefix);
    const QString tail = before.right(suffix);
    QString accepted;
    for (const QChar c : inserted) {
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
    return guarded(moduleName(), "hWnd", qintptr(0),
                   [&] { return m_control ? qintptr(m_control->effectiveWinId()) : qintptr(0); });
}

void CVRestrictedInput::SetFocus()
{
    if (m_control)
        m_control->setFocus();
}
