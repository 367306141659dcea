#pragma once

#include <QWidget>

class HyperLabel;
class QGroupBox;
class QPushButton;
class QRadioButton;

// A settings page of the options: a rich label with a header band and the page's
// explanation, a frame under the text with two options, and a button that goes back to
// the recommended choice. Subclasses say what the options mean and where they are kept.
class UTwoOptionPage : public QWidget {
    Q_OBJECT
public:
    explicit UTwoOptionPage(QWidget* parent = nullptr);

    HyperLabel* headerLabel() const { return m_label; }
    QGroupBox* frame() const { return m_frame; }
    QRadioButton* optOn() const { return m_optOn; }
    QRadioButton* optOff() const { return m_optOff; }
    QPushButton* cmdRecommended() const { return m_cmdRecommended; }

    // The look of a settings page's label: header band, border, margins, white.
    static void styleHeaderLabel(HyperLabel* label);

protected:
    struct Texts {
        QString header;
        QString body;
        QString onCaption;
        QString offCaption;
        bool boldOn = false;
        bool boldOff = false;
    };
    // Header, text, frame caption (the header's), option captions and the button's
    // caption; the label's border colour also edges the frame.
    void setUpPage(const Texts& texts, qint32 borderColor);
    // Selects an option without counting it as the user's choice.
    void showChoice(bool on);
    void setBorderColors(qint32 rgb);
    void setBackColors(qint32 rgb);

    // The user chose an option (also through the recommended button).
    virtual void optionChosen(bool on) = 0;
    virtual void recommendedClicked() = 0;

    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutPage();
    void styleFrame();

    HyperLabel* m_label;
    QGroupBox* m_frame;
    QRadioButton* m_optOn;
    QRadioButton* m_optOff;
    QPushButton* m_cmdRecommended;
    qint32 m_borderColor = 0;
    qint32 m_backColor = 0xffffff;
    bool m_showing = false;
};
