#pragma once

#include "shell/UPanelFrame.h"

#include <memory>

class CAppModel;
class CDispatch;
class CDispatchesModel;
class CPictureDevice;
class CVLabelsDisplay;
class HyperLabel;
class QComboBox;
class QLabel;
class QPushButton;

// The mailing-labels panel of the main window: the label sheet for the active
// dispatch is chosen here, with a description and a real-size preview. The
// chooser is made when the panel first shows or is first asked for; until then
// an opened dispatch still makes its stored sheet the catalogue's current one.
class UMailingLabelPanel : public UPanelFrame {
    Q_OBJECT
public:
    explicit UMailingLabelPanel(QWidget* parent = nullptr);
    ~UMailingLabelPanel() override;

    void Create(const ObjectRef& model, const QString& caption) override;
    void displayThis(const ObjectRef& model);

    CVLabelsDisplay* chooser();
    QComboBox* comboBox();
    HyperLabel* info();
    CPictureDevice* sample();
    QPushButton* newLabelButton();

    static void registerControl();

protected:
    void afterAttach() override { makeChooser(); }
    // The title band across the top, the chooser under it.
    void layoutInner(int width, int height) override;

private:
    void makeChooser();
    // A dispatch was opened, made or changed: its recipients and its own sheet.
    void followActive(bool selectStoredSheet);
    CDispatch* active() const;

    QLabel* m_title = nullptr;
    QWidget* m_group = nullptr;
    HyperLabel* m_info = nullptr;
    QComboBox* m_combo = nullptr;
    QLabel* m_sampleTitle = nullptr;
    CPictureDevice* m_sample = nullptr;
    QLabel* m_shadow = nullptr;
    QPushButton* m_command = nullptr;
    std::unique_ptr<CVLabelsDisplay> m_chooser;
    // Not owned: the model root outlives the panel's use of it, and holding it would keep the window alive.
    std::weak_ptr<CDispatchesModel> m_dispatches;
    std::weak_ptr<CAppModel> m_root;
    bool m_built = false;
    bool m_chooserMade = false;
};
