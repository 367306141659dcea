#pragma once

#include "companies/CSearchPage.h"

#include <QStringList>

class CSet;
class QListWidget;
class QPushButton;

// Step 2: the sectors and provinces the companies must be in, as two check
// lists that start all checked; every change filters the hits again.
class CSearchPage2 : public CSearchPage {
public:
    void Create(const std::shared_ptr<IWizardController>& rController) override;
    void beforePageShow(CWizard* rWizard, int lCurrentStep) override;
    bool beforePageHide(CWizard* rWizard, int lNextStep) override;

    QListWidget* sectorsList() const { return m_sectors; }
    QListWidget* statesList() const { return m_states; }
    QPushButton* button(const char* name) const;
    void updateFilterAndCount();
    // The checked items' positions from 1; none when nothing is checked.
    static std::shared_ptr<CSet> makeSelItemsSet(QListWidget* list);
    // The texts of the checked (or unchecked) items.
    static QStringList itemTexts(QListWidget* list, bool checked);

protected:
    void initGUI(QWidget* form) override;
    int titleId() const override { return 2020; }

private:
    void setAll(QListWidget* list, bool checked);

    QListWidget* m_sectors = nullptr;
    QListWidget* m_states = nullptr;
    QWidget* m_body = nullptr;
    bool m_updating = false;
};
