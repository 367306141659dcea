#pragma once

#include "controls/CVisualStylesEnabler.h"

#include <QDialog>
#include <QImage>

class QLabel;
class QPushButton;

// The about window: the product picture with the version and an OK button, shown
// modally over the main window (modal-hook kind "CAbout").
class CAbout : public QDialog {
    Q_OBJECT

public:
    explicit CAbout(QWidget* owner = nullptr);
    ~CAbout() override;

    int exec() override;

    QLabel* lblVersion() const { return m_lblVersion; }
    QPushButton* cmdOK() const { return m_cmdOK; }
    // "Versión 4.1": string 8452 and the major and minor version.
    static QString versionText();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void prepare();
    void cmdOK_Click();

    CVisualStylesEnabler m_visualStyles;
    QImage m_picture;
    QPushButton* m_cmdOK = nullptr;
    QLabel* m_lblVersion = nullptr;
};
