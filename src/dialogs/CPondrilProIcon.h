#pragma once

#include "controls/CVisualStylesEnabler.h"

#include <QWidget>

// Never shown: it only carries the product's icon.
class CPondrilProIcon : public QWidget {
    Q_OBJECT

public:
    explicit CPondrilProIcon(QWidget* parent = nullptr);

private:
    CVisualStylesEnabler m_visualStyles;
};
