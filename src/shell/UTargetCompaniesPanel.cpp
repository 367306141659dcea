#include "shell/UTargetCompaniesPanel.h"

#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CDispatchesModel.h"
#include "shell/GDynamicControls.h"
#include "shell/UTargetCompanyPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

UTargetCompaniesPanel::UTargetCompaniesPanel(QWidget* parent) : UPanelFrame("UTargetCompaniesPanel", parent)
{
    m_content = new QWidget(picContainer());
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(8);
    m_title = new QLabel(GString::rcString(8423), m_content);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    QFont big = m_title->font();
    big.setPointSize(14);
    big.setBold(true);
    m_title->setFont(big);
    // Company names are outside text: never read as markup.
    m_current = new QLabel(m_content);
    m_current->setObjectName(QStringLiteral("lblCurrent"));
    m_current->setTextFormat(Qt::PlainText);
    m_current->setWordWrap(true);
    m_note = new QLabel(GString::rcString(48345), m_content);
    m_note->setTextFormat(Qt::PlainText);
    m_note->setWordWrap(true);
    m_list = new QListWidget(m_content);
    m_list->setObjectName(QStringLiteral("lstCompanies"));
    m_previous = new QPushButton(GString::rcString(48343), m_content);
    m_previous->setObjectName(QStringLiteral("cmdPrevious"));
    m_next = new QPushButton(GString::rcString(48344), m_content);
    m_next->setObjectName(QStringLiteral("cmdNext"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_previous);
    buttons->addWidget(m_next);
    buttons->addStretch(1);
    column->addWidget(m_title);
    column->addWidget(m_note);
    column->addWidget(m_current);
    column->addWidget(m_list, 1);
    column->addLayout(buttons);
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_filling)
            choose(row);
    });
    connect(m_previous, &QPushButton::clicked, this, [this] {
        const int n = m_list->count();
        if (n > 0)
            choose((m_list->currentRow() + n - 1) % n);
    });
    connect(m_next, &QPushButton::clicked, this, [this] {
        const int n = m_list->count();
        if (n > 0)
            choose((m_list->currentRow() + 1) % n);
    });
}

void UTargetCompaniesPanel::Create(const ObjectRef& model, const QString& caption)
{
    guarded(m_className, "IPanel_Create", [&] {
        m_model = model;
        initCaption(caption);
        m_dispatches = UTargetCompanyPanel::follow(this, model, [this] { refresh(); });
        refresh();
    });
}

CDispatch* UTargetCompaniesPanel::active() const { return m_dispatches ? m_dispatches->Active() : nullptr; }

void UTargetCompaniesPanel::layoutInner(int width, int height) { m_content->setGeometry(0, 0, width, height); }

void UTargetCompaniesPanel::refresh()
{
    guarded(m_className, "GuiUpdate", [&] {
        CDispatch* d = active();
        const bool listed = d && d->DispatchType() == dtDatabase && d->NumOfCompanies() > 0;
        m_filling = true;
        m_list->clear();
        if (listed)
            d->FillListboxWithSelection(m_list);
        int row = -1;
        for (int i = 0; listed && i < m_list->count(); ++i)
            if (m_list->item(i)->data(Qt::UserRole).toInt() == d->CurrentMfn())
                row = i;
        m_list->setCurrentRow(row);
        m_filling = false;
        m_previous->setEnabled(listed);
        m_next->setEnabled(listed);
        if (!listed) {
            m_current->setText(GString::rcString(48346));
            return;
        }
        m_current->setText(GString::rcString(48342).arg(d->CurrentName(), QString::number(row + 1),
                                                         QString::number(m_list->count())));
    });
}

void UTargetCompaniesPanel::choose(int row)
{
    guarded(m_className, "lstCompanies_Click", [&] {
        CDispatch* d = active();
        if (!d || row < 0 || row >= m_list->count())
            return;
        d->showCompany(m_list->item(row)->data(Qt::UserRole).toInt());
        refresh();
    });
}

void UTargetCompaniesPanel::registerControl()
{
    GDynamicControls::registerControl(QStringLiteral("Pondril.UTargetCompaniesPanel"),
                                      [](QWidget* parent) -> QWidget* { return new UTargetCompaniesPanel(parent); });
}
