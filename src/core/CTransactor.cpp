#include "core/CTransactor.h"

#include "core/ErrorGuard.h"

namespace {

QVariant forgotten(const QVariant& value)
{
    // "No object" stays an object Variant, so a second forgetting keeps it one.
    return GVariant::isObject(value) ? QVariant::fromValue(ObjectRef()) : QVariant(qint32(0));
}

} // namespace

CTransactor::CTransactor()
{
    guarded("CTransactor", "Class_Initialize", [&] {
        m_rDFA.SetState.connect([this](qint32 state) { m_rDFA_SetState(state); });
        m_rDFA.setCount(2);
        m_rDFA.setState(1);
    });
}

CTransactor::~CTransactor()
{
    guardedRelease("CTransactor", "Class_Terminate", [&] { m_rDFA.setState(1); });
}

void CTransactor::setState(qint32 state)
{
    guarded("CTransactor", "State", [&] { m_rDFA.setState(state); });
}

void CTransactor::m_rDFA_SetState(qint32 state)
{
    guarded("CTransactor", "m_rDFA_SetState", [&] {
        if (state != 1)
            return;
        m_oldValue = forgotten(m_oldValue);
        m_newValue = forgotten(m_newValue);
    });
}
