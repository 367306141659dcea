#pragma once

#include "dispatch/ILabelSheets.h"

#include <vector>

// The common A4 sheets of address labels, fixed in the program.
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
    struct Sheet {
        QString name;
        QString printer;
        Layout layout;
    };
    std::vector<Sheet> m_sheets;
    int m_current = 1;
};
