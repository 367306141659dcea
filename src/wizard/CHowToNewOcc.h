#pragma once

#include <QDialog>

class HyperLabel;
class RepeatableNavX;

// The small window that explains the navigator bar of a repeatable section.
class CHowToNewOcc : public QDialog {
    Q_OBJECT
public:
    explicit CHowToNewOcc(QWidget* owner = nullptr);

    // Shows the window modally for what repeats ("teléfono", "teléfonos").
    void showHowTo(const QString& sFieldName, const QString& sFieldsName);
    // Fills the window without showing it.
    void prepare(const QString& sFieldName, const QString& sFieldsName);

    HyperLabel* label() const { return m_label; }
    RepeatableNavX* sampleBar() const { return m_bar; }

private:
    HyperLabel* m_label = nullptr;
    RepeatableNavX* m_bar = nullptr;
};
