#pragma once

#include "dialogs/CSplash.h"

// The sibling product's splash: other label places and a faster fade that starts at once.
class TolvanterLiteESSplash : public CSplash {
    Q_OBJECT

public:
    explicit TolvanterLiteESSplash(QWidget* parent = nullptr);

private:
    static Design design();
};
