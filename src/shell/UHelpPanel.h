#pragma once

#include "shell/UPanelFrame.h"
#include "wizard/CTipOfTheDay.h"

class HyperLabel;

// A help panel of three rich labels: the tip of the day, the step-by-step guides and
// links about résumés.
class UHelpPanel : public UPanelFrame {
    Q_OBJECT
public:
    explicit UHelpPanel(QWidget* parent = nullptr);

    void Create(const ObjectRef& model, const QString& caption) override;
    void displayThis(const ObjectRef& model);

    HyperLabel* hblTips() const { return m_hblTips; }
    HyperLabel* hblHelp() const { return m_hblHelp; }
    HyperLabel* hblLinks() const { return m_hblLinks; }

    static void registerControl();

protected:
    void layoutInner(int width, int height) override;

private:
    void showTip(const QString& tip);
    void hblTips_HyperlinkClick();
    void hblHelp_HyperlinkClick(const QString& url);
    void hblLinks_HyperlinkClick(const QString& url);

    std::weak_ptr<IObject> m_model;
    CTipOfTheDay m_tips;
    HyperLabel* m_hblTips;
    HyperLabel* m_hblHelp;
    HyperLabel* m_hblLinks;
};
