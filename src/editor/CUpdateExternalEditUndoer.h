#pragma once

#include "editor/CItemRule.h"

#include <QPointer>

class CDispatchesModel;

// Enables restoring a document while the active dispatch keeps its copy from before the outside edit.
class CUpdateExternalEditUndoer : public CItemRule {
public:
    void Create(const QVariant& vArgs) override;
    void exe() override;

private:
    int m_docType = 0;
    QPointer<CDispatchesModel> m_dispatches;
};
