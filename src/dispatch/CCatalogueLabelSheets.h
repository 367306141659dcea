/*
 * Adapts a shared CLabels catalogue to the ILabelSheets interface, with a static layoutOf that
 * other sheet sources can use for a CLabel of their own.
 */
#pragma once

#include "dispatch/ILabelSheets.h"

class CLabel;
class CLabels;

// The label-sheet catalogue as the new-dispatch wizard sees it.
class CCatalogueLabelSheets : public ILabelSheets {
public:
    explicit CCatalogueLabelSheets(std::shared_ptr<CLabels> labels) : m_labels(std::move(labels)) {}

    QStringList ListItems() const override;
    void SetCurrentLabel(int position) override;
    int CurrentPosition() const override;
    QString CurrentName() const override;
    QString Info() const override;
    Layout CurrentLayout() const override;
    bool CanDefineNew() const override { return m_labels != nullptr; }
    bool NewLabel() override;
    // A sheet's geometry in millimetres.
    static Layout layoutOf(const CLabel& sheet);

private:
    // May be null; the calls then answer empty or false, and CanDefineNew tells the caller so.
    std::shared_ptr<CLabels> m_labels;
};
