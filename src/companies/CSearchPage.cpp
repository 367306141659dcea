#include "companies/CSearchPage.h"

#include "companies/CSearchController.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "services/GPlainBox.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace {
// The page's design size in twips, at 15 twips a pixel.
constexpr int kWidth = 7155 / 15;
constexpr int kHeight = 4260 / 15;
} // namespace

CSearchPage::Busy::Busy() { QApplication::setOverrideCursor(Qt::WaitCursor); }
CSearchPage::Busy::~Busy() { QApplication::restoreOverrideCursor(); }

CSearchPage::~CSearchPage()
{
    if (m_form && !m_form->parent())
        delete m_form.data();
}

void CSearchPage::Create(const std::shared_ptr<IWizardController>& rController)
{
    m_controller = std::dynamic_pointer_cast<CSearchController>(rController);
    afterCreate();
}

QWidget* CSearchPage::Form()
{
    if (m_form)
        return m_form;
    auto* form = new QWidget;
    form->resize(kWidth, kHeight);
    form->setMinimumSize(kWidth, kHeight);
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(8.25);
    form->setFont(font);
    m_form = form;

    auto* outer = new QVBoxLayout(form);
    outer->setContentsMargins(16, 10, 16, 10);
    outer->setSpacing(8);
    auto* top = new QGridLayout;
    if (headlineId() > 0) {
        auto* title = new QLabel(GString::rcString(headlineId()), form);
        title->setObjectName(QStringLiteral("lblTitle"));
        QFont titleFont(QStringLiteral("Verdana"));
        titleFont.setPointSize(12);
        titleFont.setBold(true);
        title->setFont(titleFont);
        // Beside the count the headline keeps one line; alone it may wrap.
        title->setWordWrap(!hasCount());
        top->addWidget(title, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    }
    top->setColumnStretch(0, 1);
    if (hasCount()) {
        auto* companies = new QLabel(GString::rcString(2022), form);
        companies->setObjectName(QStringLiteral("lblCompanies"));
        m_count = new QLabel(QStringLiteral("0"), form);
        m_count->setObjectName(QStringLiteral("lblRecs"));
        m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_count->setMinimumWidth(48);
        QFont bold = m_count->font();
        bold.setBold(true);
        m_count->setFont(bold);
        top->addWidget(companies, 0, 1, Qt::AlignRight | Qt::AlignTop);
        top->addWidget(m_count, 0, 2, Qt::AlignRight | Qt::AlignTop);
    }
    outer->addLayout(top);
    auto* body = new QWidget(form);
    body->setObjectName(QStringLiteral("body"));
    outer->addWidget(body, 1);
    initGUI(body);
    return form;
}

QString CSearchPage::Title() const
{
    return GString::rcString(titleId());
}

void CSearchPage::setCount(const QString& text)
{
    if (m_count)
        m_count->setText(text);
}

void CSearchPage::refuseEmpty()
{
    GPlainBox::show(QStringLiteral("CSearchPage.beforePageHide"), GPlainBox::Icon::Information,
                    GString::rcString(8700), GString::rcString(7100));
    if (m_form)
        m_form->show();
}
