#include "companies/CSearchPage2.h"

#include "companies/CSearchController.h"
#include "controls/GListBox.h"
#include "core/CSet.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "platform/isis/IsisSearch.h"
#include "services/GUtil.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char* const kCSearchPage2Module = "CSearchPage2";

qint32 checkedCount(QListWidget* list)
{
    qint32 n = 0;
    for (int i = 0; i < list->count(); ++i)
        n += list->item(i)->checkState() == Qt::Checked ? 1 : 0;
    return n;
}

} // namespace

void CSearchPage2::Create(const std::shared_ptr<IWizardController>& rController)
{
    CSearchPage::Create(rController);
    guarded(kCSearchPage2Module, "IWizardPage_Create", [&] {
        if (const auto c = controller())
            IsisSrcLogFileFlush(c->IsisApp(), 0);
    });
}

void CSearchPage2::initGUI(QWidget* form)
{
    guarded(kCSearchPage2Module, "initGUI", [&] {
        m_body = form;
        auto* grid = new QGridLayout(form);
        grid->setContentsMargins(0, 4, 0, 0);
        grid->setHorizontalSpacing(12);
        auto* sectorsLabel = new QLabel(GString::rcString(2023), form);
        auto* statesLabel = new QLabel(GString::rcString(2024), form);
        m_sectors = new QListWidget(form);
        m_sectors->setObjectName(QStringLiteral("lstSectors"));
        m_states = new QListWidget(form);
        m_states->setObjectName(QStringLiteral("lstStates"));
        sectorsLabel->setBuddy(m_sectors);
        statesLabel->setBuddy(m_states);
        auto makeButton = [form](int textId, const char* name) {
            auto* b = new QPushButton(GString::rcString(textId), form);
            b->setObjectName(QString::fromLatin1(name));
            b->setAutoDefault(false);
            return b;
        };
        auto* selectSectors = makeButton(2901, "cmdSelectAllSectors");
        auto* unselectSectors = makeButton(2902, "cmdUnselectAllSectors");
        auto* selectStates = makeButton(2901, "cmdSelectAllStates");
        auto* unselectStates = makeButton(2902, "cmdUnselectAllStates");
        grid->addWidget(sectorsLabel, 0, 0, 1, 2);
        grid->addWidget(statesLabel, 0, 2);
        grid->addWidget(m_sectors, 1, 0, 1, 2);
        grid->addWidget(m_states, 1, 2);
        grid->addWidget(selectSectors, 2, 0);
        grid->addWidget(unselectSectors, 2, 1);
        auto* stateButtons = new QVBoxLayout;
        stateButtons->addWidget(selectStates);
        stateButtons->addWidget(unselectStates);
        grid->addLayout(stateButtons, 2, 2, 2, 1);
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(2, 1);
        grid->setRowStretch(1, 1);

        m_updating = false;
        if (const auto c = controller()) {
            for (const QString& name : c->ListOfSectors())
                m_sectors->addItem(name);
            for (const QString& name : c->ListOfStates())
                m_states->addItem(name);
        }
        for (QListWidget* list : {m_sectors, m_states})
            for (int i = 0; i < list->count(); ++i)
                list->item(i)->setCheckState(Qt::Checked);
        m_updating = true;

        for (QListWidget* list : {m_sectors, m_states})
            QObject::connect(list, &QListWidget::itemChanged, form, [this] { updateFilterAndCount(); });
        QObject::connect(selectSectors, &QPushButton::clicked, form, [this] { setAll(m_sectors, true); });
        QObject::connect(unselectSectors, &QPushButton::clicked, form, [this] { setAll(m_sectors, false); });
        QObject::connect(selectStates, &QPushButton::clicked, form, [this] { setAll(m_states, true); });
        QObject::connect(unselectStates, &QPushButton::clicked, form, [this] { setAll(m_states, false); });
    });
}

QPushButton* CSearchPage2::button(const char* name) const
{
    return m_body ? m_body->findChild<QPushButton*>(QString::fromLatin1(name)) : nullptr;
}

std::shared_ptr<CSet> CSearchPage2::makeSelItemsSet(QListWidget* list)
{
    std::shared_ptr<CSet> set;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() != Qt::Checked)
            continue;
        if (!set)
            set = std::make_shared<CSet>();
        set->Add(QVariant(qint32(i + 1)));
    }
    return set;
}

QStringList CSearchPage2::itemTexts(QListWidget* list, bool checked)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        if ((list->item(i)->checkState() == Qt::Checked) == checked)
            out << list->item(i)->text();
    return out;
}

void CSearchPage2::updateFilterAndCount()
{
    guarded(kCSearchPage2Module, "updateFilterAndCount", [&] {
        const auto c = controller();
        if (!m_updating || !c)
            return;
        Busy busy;
        c->FilterByStateAndSector(makeSelItemsSet(m_sectors), makeSelItemsSet(m_states));
        setCount(QString::number(c->StateAndSectorCount()));
    });
}

void CSearchPage2::setAll(QListWidget* list, bool checked)
{
    guarded(kCSearchPage2Module, checked ? "cmdSelectAll_Click" : "cmdUnselectAll_Click", [&] {
        const qint32 n = checkedCount(list);
        if (checked ? n >= list->count() : n == 0)
            return;
        m_updating = false;
        GUtil::SetRedraw(list, false);
        if (checked)
            GListBox::lstCheckAll(list);
        else
            GListBox::lstUncheckAll(list);
        GUtil::SetRedraw(list, true);
        m_updating = true;
        updateFilterAndCount();
    });
}

void CSearchPage2::beforePageShow(CWizard*, int)
{
    guarded(kCSearchPage2Module, "IWizardPage_beforePageShow", [&] {
        Form();
        updateFilterAndCount();
    });
}

bool CSearchPage2::beforePageHide(CWizard*, int)
{
    return guarded(kCSearchPage2Module, "IWizardPage_beforePageHide", false, [&] {
        const auto c = controller();
        if (!c)
            return true;
        c->setExcludedSectors(itemTexts(m_sectors, false));
        c->setIncludedSectors(itemTexts(m_sectors, true));
        c->setExcludedStates(itemTexts(m_states, false));
        c->setIncludedStates(itemTexts(m_states, true));
        if (c->StateAndSectorCount() <= 0) {
            refuseEmpty();
            return false;
        }
        return true;
    });
}
