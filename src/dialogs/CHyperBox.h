#pragma once

#include "controls/CVisualStylesEnabler.h"

#include <QDialog>

class GradientFrameX;
class HyperLabel;
class QPushButton;

// What the two fixed-size rich-text boxes with a header line share: the gradient frame,
// the rich label and the place of their buttons.
class CHyperBox : public QDialog {
    Q_OBJECT

public:
    ~CHyperBox() override;

    HyperLabel* hblMessage() const { return m_hblMessage; }

protected:
    CHyperBox(const QString& name, QWidget* parent);

    // Caption, header, border colour and text, as every showing needs them.
    void prepare(const QString& header, const QString& text);
    // A button on the bottom row, its left edge in twips.
    QPushButton* makeButton(const QString& name, int leftTwips, const QFont& font);

private:
    void GradientFrameX_OnError(const QString& description);

    CVisualStylesEnabler m_visualStyles;
    GradientFrameX* m_gradientFrameX = nullptr;
    HyperLabel* m_hblMessage = nullptr;
};
