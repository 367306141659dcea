#pragma once

#include "dispatch/CNewDispatchPage.h"

class HyperLabel;
class QLabel;
class QListWidget;
class QPushButton;

// The label-sheet page: the catalogue's sheets, the outline and description of
// the chosen one, and the definition of a new sheet. The choice is the
// catalogue's current sheet for the whole program at once.
class CNewDispatchPage3 : public CNewDispatchPage {
public:
    QString Title() const override;
    bool beforePageHide(CWizard* rWizard, int lNextStep) override;

    QListWidget* list() const { return m_list; }
    QLabel* preview() const { return m_preview; }
    HyperLabel* info() const { return m_info; }
    // Chooses the sheet at a position of the list (from 1), as a click does.
    void choose(int position);
    // How many labels the last outline drew.
    int drawnLabels() const { return m_drawn; }

protected:
    void initGUI(QWidget* form) override;

private:
    void onNewLabel();
    void fillList();
    void drawOutline();

    QListWidget* m_list = nullptr;
    QPushButton* m_newLabel = nullptr;
    QLabel* m_preview = nullptr;
    HyperLabel* m_info = nullptr;
    int m_drawn = 0;
};
