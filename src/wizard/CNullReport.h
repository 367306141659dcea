/*
 * Drops reports but still stores the keep-reporting flag, which starts as false, so callers read
 * back what they set.
 */
#pragma once

#include "wizard/IReportSemanticMistake.h"

// The reporter that says nothing.
class CNullReport : public IReportSemanticMistake {
public:
    void Report(const QString&) override {}
    bool KeepReporting() const override { return m_keepReporting; }
    void setKeepReporting(bool value) override { m_keepReporting = value; }
    void Create(const QVariant&) override {}

private:
    bool m_keepReporting = false;
};
