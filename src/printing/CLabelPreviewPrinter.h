#pragma once

#include "printing/CPrinterTarget.h"
#include "printing/ILabelPrinter.h"

#include <QString>
#include <memory>

class CChangeFontSize;
class CIsFontSizeOk;
class CPictureDevice;
class IAddressList;

// Draws one label in its real size: the text area as a dotted grey frame and
// the address list's current recipient in it, fitted as on the printer.
class CLabelPreviewPrinter : public ILabelPrinter {
public:
    CLabelPreviewPrinter();
    ~CLabelPreviewPrinter() override;

    // The picture must outlive the printer.
    void Create(CPictureDevice* rTarget, const std::shared_ptr<CLabel>& rLabel,
                const std::shared_ptr<IAddressList>& rAddressList, const QString& sLabelFontName);

    bool More() override { return false; }
    void NextOne() override {}
    void printIt() override;
    std::shared_ptr<CLabel> Label() const override { return m_label; }
    void setLabel(const std::shared_ptr<CLabel>& label) override;

    // The size the last drawing used, in points.
    float FontSize() const { return m_fontSize; }

private:
    void setUp();
    void resetFitter();

    CPictureDevice* m_picture = nullptr;
    CPrinterTarget m_target;
    std::shared_ptr<CLabel> m_label;
    std::shared_ptr<IAddressList> m_addresses;
    std::shared_ptr<CIsFontSizeOk> m_fitter;
    std::shared_ptr<CChangeFontSize> m_stepper;
    float m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
    float m_fontSize = 11;
};
