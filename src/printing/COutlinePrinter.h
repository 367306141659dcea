#pragma once

#include "printing/ILabelPrinter.h"

class CPictureDevice;

// Draws a whole sheet in miniature: the paper in its proportions and every
// label of the grid as a grey-outlined white box.
class COutlinePrinter : public ILabelPrinter {
public:
    // The picture must outlive the printer.
    void Create(CPictureDevice* rTarget, const std::shared_ptr<CLabel>& rLabel);

    bool More() override { return false; }
    void NextOne() override {}
    void printIt() override;
    std::shared_ptr<CLabel> Label() const override { return m_label; }
    void setLabel(const std::shared_ptr<CLabel>& label) override;

    // The paper's width for a box of that height: A4 0.707, Letter 0.774 of it.
    static double proportionalWidth(double height, qint32 paperType);

private:
    void setUp();

    CPictureDevice* m_picture = nullptr;
    std::shared_ptr<CLabel> m_label;
};
