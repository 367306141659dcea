#pragma once

#include "core/IBooleanFunctor.h"
#include "model/dispatches/EDispatchType.h"

// True for the name of a dispatch folder of the older form whose header record
// holds the type wanted.
class CIsDispatchType : public IBooleanFunctor {
public:
    void Create(qint32 hIsisApp, EDispatchType eDesiredType);
    bool Exec(const QVariant& ParamList) override;

private:
    qint32 m_hIsisApp = 0;
    EDispatchType m_desired = dtNone;
};
