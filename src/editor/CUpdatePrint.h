#pragma once

#include "editor/CItemRule.h"

// Enables the item when a printer is installed. Created with the value 1 (print,
// preview and page set-up) it stays enabled without one: the jobs then go to a PDF file.
class CUpdatePrint : public CItemRule {
public:
    void Create(const QVariant& vArgs) override;
    void exe() override;

private:
    bool m_fileStandsIn = false;
};
