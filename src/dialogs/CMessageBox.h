#pragma once

#include "controls/CVisualStylesEnabler.h"

#include <QDialog>

class GradientFrameX;
class HyperLabel;
class QPushButton;

// The message box that grows to fit its rich-label text. The program keeps one for the
// whole run (GMessageBox::ShowMessage).
class CMessageBox : public QDialog {
    Q_OBJECT

public:
    explicit CMessageBox(QWidget* parent = nullptr);
    ~CMessageBox() override;

    // Captioned with the title, or the product title when it is empty; returns when closed.
    void ShowMessage(const QString& text, const QString& title);

    HyperLabel* hblMessage() const { return m_hblMessage; }
    QPushButton* cmdOK() const { return m_cmdOK; }

private:
    void prepare();
    void hblMessage_OnAutoHeightChange(float newHeight);
    void grdBackground_OnError(const QString& description);

    CVisualStylesEnabler m_visualStyles;
    GradientFrameX* m_grdBackground = nullptr;
    HyperLabel* m_hblMessage = nullptr;
    QPushButton* m_cmdOK = nullptr;
    float m_handledHeight = -1;
};
