#pragma once

#include <QDialog>

class GradientFrameX;
class HyperLabel;
class QCheckBox;
class QLineEdit;
class QPushButton;

// The scale dialog: asks, for a numeric grade, the highest grade of its scale
// (a whole number, never below the grade itself), and may keep the answer as
// the default scale.
class CVGradeOutOfView : public QDialog {
    Q_OBJECT
public:
    explicit CVGradeOutOfView(QWidget* owner = nullptr);
    ~CVGradeOutOfView() override;

    // Modal; the grade as the user typed it ("8,5"). Closing the window other
    // than through OK answers 0 and stores nothing.
    float getGradeScale(const QString& typedGrade);
    float getGradeScale(double Grade);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void initGUI(const QString& typedGrade);
    // The scale typed, or 0 while it is no whole number at least the grade.
    float typedScale() const;
    void cmdOK_Click();
    void saveDefault();
    void GradientFrameX_OnError(const QString& description);

    GradientFrameX* m_frame = nullptr;
    HyperLabel* m_hblMessage = nullptr;
    QCheckBox* m_chkDefault = nullptr;
    QLineEdit* m_txtOutOf = nullptr;
    QPushButton* m_cmdOK = nullptr;
    double m_grade = 0;
};
