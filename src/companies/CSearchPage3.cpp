#include "companies/CSearchPage3.h"

#include "companies/CSearchController.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "wizard/CVNumericTextBox.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <functional>

namespace {

const char* const kCSearchPage3Module = "CSearchPage3";

// "desde" -> "Desde:".
QString properLabel(int id)
{
    const QString text = GString::rcString(id).trimmed();
    return text.left(1).toUpper() + text.mid(1).toLower() + QLatin1Char(':');
}

// A whole number as typed, thousands separators of the user's locale allowed.
float searchPage3WholeNumber(const QString& text)
{
    QString t = text.trimmed();
    t.remove(QLocale().groupSeparator());
    bool ok = false;
    const double value = QLocale().toDouble(t, &ok);
    return ok ? float(value) : 0.0f;
}

// Runs the filter when a range box loses the focus.
class FocusOut : public QObject {
public:
    FocusOut(QObject* parent, std::function<void()> onLeave) : QObject(parent), m_onLeave(std::move(onLeave)) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut)
            m_onLeave();
        return false;
    }

private:
    std::function<void()> m_onLeave;
};

} // namespace

CSearchPage3::CSearchPage3() = default;
CSearchPage3::~CSearchPage3() = default;

void CSearchPage3::initGUI(QWidget* form)
{
    guarded(kCSearchPage3Module, "initGUI", [&] {
        auto* grid = new QGridLayout(form);
        grid->setContentsMargins(0, 8, 0, 0);
        grid->setHorizontalSpacing(8);
        grid->setVerticalSpacing(6);
        const int rangeLabels[] = {2027, 2028};
        const char* const labelNames[] = {"lblSales", "lblEmployees"};
        const char* const boxNames[] = {"txtSalesFrom", "txtSalesTo", "txtEmployeesFrom", "txtEmployeesTo"};
        for (int r = 0; r < 2; ++r) {
            const int row = r * 2;
            auto* caption = new QLabel(GString::rcString(rangeLabels[r]), form);
            caption->setObjectName(QString::fromLatin1(labelNames[r]));
            QFont bold = caption->font();
            bold.setBold(true);
            caption->setFont(bold);
            grid->addWidget(caption, row, 0, 1, 5);
            auto* from = new QLabel(properLabel(2007), form);
            from->setObjectName(QStringLiteral("lblFrom"));
            auto* to = new QLabel(properLabel(2003), form);
            to->setObjectName(QStringLiteral("lblTo"));
            for (int k = 0; k < 2; ++k) {
                m_box[r * 2 + k] = new QLineEdit(form);
                m_box[r * 2 + k]->setObjectName(QString::fromLatin1(boxNames[r * 2 + k]));
                m_box[r * 2 + k]->setAlignment(Qt::AlignRight);
            }
            from->setBuddy(m_box[r * 2]);
            to->setBuddy(m_box[r * 2 + 1]);
            m_dontCare[r] = new QCheckBox(GString::rcString(2026), form);
            m_dontCare[r]->setObjectName(QStringLiteral("chkDontCare"));
            m_dontCare[r]->setChecked(true);
            grid->addWidget(from, row + 1, 0);
            grid->addWidget(m_box[r * 2], row + 1, 1);
            grid->addWidget(to, row + 1, 2);
            grid->addWidget(m_box[r * 2 + 1], row + 1, 3);
            grid->addWidget(m_dontCare[r], row + 1, 4);
            m_rangeParts[r][0] = from;
            m_rangeParts[r][1] = to;
            m_rangeParts[r][2] = caption;
        }
        m_search = new QPushButton(GString::rcString(2017), form);
        m_search->setObjectName(QStringLiteral("cmdSearch"));
        m_search->setDefault(true);
        grid->setRowStretch(4, 1);
        grid->addWidget(m_search, 5, 3, 1, 2, Qt::AlignRight);
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(3, 1);

        for (int i = 0; i < 4; ++i) {
            m_numeric[i] = std::make_unique<CVNumericTextBox>();
            m_numeric[i]->Create(m_box[i], 2147483648.0f, i < 2 ? -1000.0f : 0.0f);
            m_numeric[i]->setAutoSelect(true);
            m_numeric[i]->setFormat(true);
            m_box[i]->setText(QStringLiteral("0"));
            m_box[i]->installEventFilter(new FocusOut(m_box[i], [this] { updateFilterAndCount(); }));
        }
        for (QCheckBox* box : m_dontCare)
            QObject::connect(box, &QCheckBox::clicked, form, [this] {
                updateGUI();
                updateFilterAndCount();
            });
        QObject::connect(m_search, &QPushButton::clicked, form, [this] { updateFilterAndCount(); });
        updateGUI();
    });
}

void CSearchPage3::updateGUI()
{
    guarded(kCSearchPage3Module, "updateGUI", [&] {
        for (int r = 0; r < 2; ++r) {
            const bool enabled = !m_dontCare[r]->isChecked();
            for (QWidget* w : m_rangeParts[r])
                w->setEnabled(enabled);
            m_box[r * 2]->setEnabled(enabled);
            m_box[r * 2 + 1]->setEnabled(enabled);
        }
    });
}

void CSearchPage3::updateFilterAndCount()
{
    guarded(kCSearchPage3Module, "updateFilterAndCount", [&] {
        const auto c = controller();
        if (!c || !m_box[0])
            return;
        Busy busy;
        c->FilterBySalesAndEmployees(searchPage3WholeNumber(m_box[1]->text()), searchPage3WholeNumber(m_box[0]->text()),
                                     searchPage3WholeNumber(m_box[3]->text()), searchPage3WholeNumber(m_box[2]->text()),
                                     m_dontCare[0]->isChecked(), m_dontCare[1]->isChecked());
        setCount(QString::number(c->SalesAndEmployeesCount()));
    });
}

void CSearchPage3::beforePageShow(CWizard*, int)
{
    guarded(kCSearchPage3Module, "IWizardPage_beforePageShow", [&] {
        Form();
        updateFilterAndCount();
    });
}

bool CSearchPage3::beforePageHide(CWizard*, int)
{
    return guarded(kCSearchPage3Module, "IWizardPage_beforePageHide", false, [&] {
        const auto c = controller();
        if (!c)
            return true;
        updateFilterAndCount();
        c->setSalesQuery(!m_dontCare[0]->isChecked());
        c->setEmployeesQuery(!m_dontCare[1]->isChecked());
        c->setSalesFrom(m_box[0]->text().trimmed());
        c->setSalesTo(m_box[1]->text().trimmed());
        c->setEmployeesFrom(m_box[2]->text().trimmed());
        c->setEmployeesTo(m_box[3]->text().trimmed());
        if (c->SalesAndEmployeesCount() <= 0) {
            refuseEmpty();
            return false;
        }
        return true;
    });
}
