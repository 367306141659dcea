#pragma once

#include "dispatch/ILabelSheets.h"
#include "printing/CLabel.h"

#include <vector>

// The stock sheets of the label-sheet catalogue, held in memory: the list the
// new-dispatch wizard offers when no catalogue was registered.
class CBuiltInLabelSheets : public ILabelSheets {
public:
    CBuiltInLabelSheets();

    QStringList ListItems() const override;
    void SetCurrentLabel(int position) override;
    int CurrentPosition() const override { return m_current; }
    QString CurrentName() const override;
    QString Info() const override;
    Layout CurrentLayout() const override;
    bool CanDefineNew() const override { return false; }
    bool NewLabel() override { return false; }

private:
    std::vector<CLabel> m_sheets;
    int m_current = 1;
};
