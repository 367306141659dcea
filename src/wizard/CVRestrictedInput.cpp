#include "wizard/CVRestrictedInput.h"

#include "careerdata/GIsis.h"
#include "core/ErrorGuard.h"
#include "wizard/CNullSemanticMistake.h"
#include "wizard/ITextRestriction.h"

#include <QKeyEvent>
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
}

bool CVRestrictedInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_keyTarget || event->type() != QEvent::KeyPress || !m_restriction)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->text().isEmpty())
        return false; // keys without a character (arrows, function keys) are no key presses here
    bool refused = false;
    guarded(moduleName(), keyPressName(), [&] {
        const int keyAscii = key->text().at(0).unicode();
        refused = !m_restriction->Exec(controlText(), keyAscii, selectionStart());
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
        const QString text = controlText();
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
