#pragma once

#include "core/IVoidFunctor.h"

#include <QString>

// A deferred opening of a web address through GUrl::RunUrl.
class CUrlLink : public IVoidFunctor {
public:
    void Create(const QString& url) { m_url = url; }
    void Exec() override;

private:
    QString m_url;
};
