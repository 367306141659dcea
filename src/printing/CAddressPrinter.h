#pragma once

#include "printing/CPrinterTarget.h"
#include "printing/ILabelPrinter.h"

#include <QString>
#include <memory>

class CChangeFontSize;
class CIsFontSizeOk;
class IAddressList;
class IDrawDevice;

// Prints one label per recipient on a label sheet: the labels are filled down
// each column, then the next column; positions whose text box the printer's
// unprintable border would eat by a fifth or more are skipped, the others are
// clipped to the printable area. Each label's texts get the largest size that
// fills 80 to 90 per cent of its text box.
class CAddressPrinter : public ILabelPrinter {
public:
    CAddressPrinter();
    ~CAddressPrinter() override;

    // The address list must stand on its first entry. The device must outlive the printer.
    void Create(IDrawDevice* rTarget, const std::shared_ptr<CLabel>& rLabel,
                const std::shared_ptr<IAddressList>& rAddressList, const QString& sLabelFontName);

    bool More() override;
    void NextOne() override;
    void printIt() override;
    std::shared_ptr<CLabel> Label() const override { return m_label; }
    void setLabel(const std::shared_ptr<CLabel>& label) override { m_label = label; }

    // No cell of the sheet can take a label: printing stops.
    bool NoPosition() const { return m_noPosition; }
    qint32 Column() const { return m_column; }
    qint32 Row() const { return m_row; }
    // The current text box in twips from the paper's edge.
    float Top() const { return m_top; }
    float Left() const { return m_left; }
    float InnerHeight() const { return m_innerHeight; }
    float InnerWidth() const { return m_innerWidth; }
    float FontSize() const { return m_fontSize; }
    // The unprintable border in twips.
    float UnprintableTop() const { return m_unprintableTop; }
    float UnprintableBottom() const { return m_unprintableBottom; }
    float UnprintableLeft() const { return m_unprintableLeft; }
    float UnprintableRight() const { return m_unprintableRight; }

private:
    double convertX(double value) const;
    double convertY(double value) const;
    void nextCell();
    void nextPosition();
    bool acceptable(double horizontalLoss, double verticalLoss) const;

    IDrawDevice* m_device = nullptr;
    CPrinterTarget m_target;
    std::shared_ptr<CLabel> m_label;
    std::shared_ptr<IAddressList> m_addresses;
    std::shared_ptr<CIsFontSizeOk> m_fitter;
    std::shared_ptr<CChangeFontSize> m_stepper;
    qint32 m_column = 0;
    qint32 m_row = 0;
    float m_top = 0;
    float m_left = 0;
    float m_innerHeight = 0;
    float m_innerWidth = 0;
    float m_unprintableTop = 0;
    float m_unprintableBottom = 0;
    float m_unprintableLeft = 0;
    float m_unprintableRight = 0;
    float m_fontSize = 11;
    bool m_pageBreakPending = false;
    bool m_noPosition = false;
};
