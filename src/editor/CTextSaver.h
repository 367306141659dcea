#pragma once

#include "controls/IAction.h"

#include <QHash>
#include <QPointer>

class TxTextControl;

// Saves a copy of one control's document in one format through the save
// dialog, opened on the desktop with the active dispatch's name proposed.
class CTextSaver : public IAction {
public:
    // An array: the control and the format code (5, 3, 9, 4, 1 or 12).
    void Create(const QVariant& vArgs) override;
    void exe() override;

    // Whether the running edition lets a copy be saved in the format.
    static bool canSave(int format);

private:
    QPointer<TxTextControl> m_control;
    int m_format = 0;
    QHash<int, QString> m_extensions;
    QHash<int, int> m_filters;
    bool m_ready = false;
};
