#pragma once

#include <QDialog>

class CVNumericTextBox;
class GradientFrameX;
class HyperLabel;
class QCheckBox;
class QLineEdit;
class QPushButton;

// The scale dialog: asks, for a numeric grade, the highest grade of its scale,
// never below the grade itself, and may keep the answer as the default scale.
class CVGradeOutOfView : public QDialog {
    Q_OBJECT
public:
    explicit CVGradeOutOfView(QWidget* owner = nullptr);
    ~CVGradeOutOfView() override;

    // Modal. Closing the window other than through OK returns the value shown
    // and stores nothing.
    float getGradeScale(double Grade);

private:
    void initGUI(double Grade);
    void cmdOK_Click();
    void saveDefault();
    void GradientFrameX_OnError(const QString& description);

    GradientFrameX* m_frame = nullptr;
    HyperLabel* m_hblMessage = nullptr;
    QCheckBox* m_chkDefault = nullptr;
    QLineEdit* m_txtOutOf = nullptr;
    QPushButton* m_cmdOK = nullptr;
    CVNumericTextBox* m_outOf = nullptr;
};
