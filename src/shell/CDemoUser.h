#pragma once

#include "core/IValueModel.h"

#include <QString>
#include <memory>

class CValuePresenters;

// One sample user of the developer tools: the path of the master file of
// its career log (without ".mst", relative to the data folder), a rich-label
// text that presents it and the person's name. Its value is always empty.
class CDemoUser : public IValueModel {
public:
    CDemoUser();
    ~CDemoUser() override;

    void Create(const QString& sPathToMst, const QString& sReport, const QString& sName);
    QString Name() const { return m_name; }
    QString Report() const { return m_report; }
    QString PathToMst() const { return m_pathToMst; }

    void subscribeMe(const std::shared_ptr<IValuePresenter>& Observer) override;
    QVariant Value() const override { return {}; }
    void setValue(const QVariant&) override {}
    void setValue(const ObjectRef&) override {}

private:
    QString m_pathToMst;
    QString m_report;
    QString m_name;
    std::unique_ptr<CValuePresenters> m_presenters;
};
