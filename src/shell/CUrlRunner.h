#pragma once

#include "controls/IAction.h"

#include <QString>

// Opens a web address (or a file the program wrote) with the desktop.
class CUrlRunner : public IAction {
public:
    void Create(const QVariant& vArgs) override { m_url = vArgs.toString(); }
    void exe() override;
    const QString& Url() const { return m_url; }

private:
    QString m_url;
};
