#pragma once

#include "controls/CVisualStylesEnabler.h"

#include <QWidget>

// Never shown: it only carries the sibling product's icon.
class CTolvanterIcon : public QWidget {
    Q_OBJECT

public:
    explicit CTolvanterIcon(QWidget* parent = nullptr);

private:
    CVisualStylesEnabler m_visualStyles;
};
