#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

class CLabelPreviewPrinter;
class CLabels;
class CPictureDevice;
class HyperLabel;
class IAddressList;
class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

// The label chooser: a list of every sheet, the chosen sheet's description, a
// real-size preview of one label with the first recipient on it and its shadow,
// and a button that defines a new sheet.
class CVLabelsDisplay : public QObject {
    Q_OBJECT
public:
    CVLabelsDisplay();
    ~CVLabelsDisplay() override;

    void Create(QWidget* rContainer, QComboBox* rComboBox, HyperLabel* rInfo, QLabel* rSampleTitle, QLabel* rShadow,
                CPictureDevice* rSample, QPushButton* rCommand, const std::shared_ptr<CLabels>& rLabels,
                const std::shared_ptr<IAddressList>& rAddressList);

    bool Enabled() const { return m_enabled; }
    void setEnabled(bool value);
    bool visible() const;
    void setVisible(bool value);
    // The selected sheet's id; 1 when nothing is selected.
    qint32 SelectedLabelId() const;
    // Selects and shows the sheet; an id outside the catalogue is ignored.
    void setSelectedLabelId(qint32 id);
    void setAddressList(const std::shared_ptr<IAddressList>& rAddressList);
    void Refresh();

signals:
    // The user chose a sheet (from the list or by defining a new one).
    void OnLabelChanged();

private:
    void sheetChange();
    void newLabel();
    void labelsChanged();

    QPointer<QWidget> m_container;
    QPointer<QComboBox> m_combo;
    QPointer<HyperLabel> m_info;
    QPointer<QLabel> m_sampleTitle;
    QPointer<QLabel> m_shadow;
    QPointer<CPictureDevice> m_sample;
    QPointer<QPushButton> m_command;
    std::shared_ptr<CLabels> m_labels;
    std::shared_ptr<IAddressList> m_addresses;
    std::unique_ptr<CLabelPreviewPrinter> m_preview;
    bool m_enabled = false;
};
