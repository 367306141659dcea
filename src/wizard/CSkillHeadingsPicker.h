#pragma once

#include <QDialog>
#include <memory>

class CStateMachine;
class GradientFrameX;
class HyperLabel;
class ITextPickerLoader;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class TextPicker;

// The modal dialog of ready-made phrases: a career list and, when asked for, a
// personal list, each filled by the loader the first time it shows. The list
// shown last is remembered per pair of registry ids.
class CSkillHeadingsPicker : public QDialog {
    Q_OBJECT

public:
    explicit CSkillHeadingsPicker(QWidget* owner = nullptr);
    ~CSkillHeadingsPicker() override;

    // 1 with sSkill set to the trimmed choice when the user accepted a non-empty
    // choice; 2 otherwise; 0 when the dialog failed. sSkill changes only on 1.
    qint32 getSkillHeading(QString& sSkill, const std::shared_ptr<ITextPickerLoader>& Loader,
                           const QString& CareerRegistryId, const QString& PersonalRegistryId,
                           bool ShowPersonalSkills, int FormCaptionId, int ExplanationId, int CareerSamplesId,
                           int PersonalSamplesId, int FrameCaptionId, bool AllowMultiselection);

private:
    void initGUI(int FormCaptionId, int ExplanationId, int CareerSamplesId, int PersonalSamplesId,
                 int FrameCaptionId);
    void showList(qint32 state);
    void configurePicker(TextPicker* picker);
    qint32 readLastSkillsType() const;
    void saveLastSkillsType() const;
    void cmdAccept_Click();
    void itemChosen(const QString& item);
    void reportControlError(const char* procedure, const QString& description);

    GradientFrameX* m_background = nullptr;
    HyperLabel* m_hblHeader = nullptr;
    QFrame* m_graOptions = nullptr;
    QLabel* m_lblOptions = nullptr;
    QRadioButton* m_optCareer = nullptr;
    QRadioButton* m_optPersonal = nullptr;
    TextPicker* m_careerSkills = nullptr;
    TextPicker* m_personalSkills = nullptr;
    QPushButton* m_cmdAccept = nullptr;
    QPushButton* m_cmdCancel = nullptr;

    std::shared_ptr<ITextPickerLoader> m_loader;
    std::unique_ptr<CStateMachine> m_currentSkills;
    QString m_registryValue;
    QString m_chosen;
    bool m_showPersonal = false;
    bool m_settingOptions = false;
};
