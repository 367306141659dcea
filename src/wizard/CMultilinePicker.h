#pragma once

#include <QDialog>
#include <memory>

class CStringList;
class GradientFrameX;
class HyperLabel;
class MultiListBox;
class QPushButton;

// A modal dialog that offers texts of several lines and answers the one chosen.
class CMultilinePicker : public QDialog {
    Q_OBJECT

public:
    explicit CMultilinePicker(QWidget* owner = nullptr);
    ~CMultilinePicker() override;

    // The chosen line without HTML markup; "" when none was chosen or the window was cancelled.
    QString getText(const QString& Caption, const QString& hblMessage, const CStringList& rLines);

private:
    void choose(const QString& line);

    GradientFrameX* m_background = nullptr;
    HyperLabel* m_hblMsg = nullptr;
    MultiListBox* m_multiListBox = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QString m_chosen;
};
