#include "companies/CSearchPage1.h"

#include "companies/CSearchController.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {
const char* const kCSearchPage1Module = "CSearchPage1";
constexpr int kKeywordsCaption = 49814;
} // namespace

void CSearchPage1::initGUI(QWidget* form)
{
    guarded(kCSearchPage1Module, "initGUI", [&] {
        auto* grid = new QGridLayout(form);
        grid->setContentsMargins(0, 12, 0, 0);
        m_keywords = new QLineEdit(form);
        m_keywords->setObjectName(QStringLiteral("txtKeywords"));
        m_search = new QPushButton(GString::rcString(2019), form);
        m_search->setObjectName(QStringLiteral("cmdSearch"));
        m_search->setDefault(true);
        m_search->setAutoDefault(true);
        // The box says what it takes, and that any of the words finds a company.
        auto* caption = new QLabel(GString::rcString(kKeywordsCaption), form);
        caption->setObjectName(QStringLiteral("lblKeywords"));
        caption->setWordWrap(true);
        caption->setBuddy(m_keywords);
        m_keywords->setAccessibleName(caption->text());
        grid->addWidget(caption, 0, 0, 1, 2);
        grid->addWidget(m_keywords, 1, 0);
        grid->addWidget(m_search, 1, 1);
        grid->setColumnStretch(0, 1);
        grid->setRowStretch(2, 1);
        QObject::connect(m_keywords, &QLineEdit::textChanged, form, [this] { m_changed = true; });
        QObject::connect(m_keywords, &QLineEdit::returnPressed, form, [this] { cmdSearch_Click(); });
        QObject::connect(m_search, &QPushButton::clicked, form, [this] { cmdSearch_Click(); });
    });
}

void CSearchPage1::keywordsSearch()
{
    guarded(kCSearchPage1Module, "keywordsSearch", [&] {
        const auto c = controller();
        if (!c)
            return;
        Busy busy;
        setCount(GString::rcString(2903));
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        c->KeywordSearch(m_keywords->text());
        setCount(QString::number(c->RawCount()));
        m_changed = false;
    });
}

void CSearchPage1::cmdSearch_Click()
{
    guarded(kCSearchPage1Module, "cmdSearch_Click", [&] {
        if (m_keywords->text().trimmed().isEmpty()) {
            QApplication::beep();
            m_keywords->setFocus();
            // An emptied box searches nothing: the count and the hits of the
            // words it held before go with them.
            if (const auto c = controller(); c && c->RawCount() > 0)
                c->KeywordSearch(QString());
            setCount(QStringLiteral("0"));
            m_changed = false;
            return;
        }
        keywordsSearch();
    });
}

void CSearchPage1::afterPageShow(CWizard*)
{
    guarded(kCSearchPage1Module, "IWizardPage_afterPageShow", [&] {
        Form();
        QTimer::singleShot(0, m_keywords, [box = m_keywords] { box->setFocus(); });
        if (!m_keywords->text().isEmpty())
            keywordsSearch();
    });
}

bool CSearchPage1::beforePageHide(CWizard*, int)
{
    return guarded(kCSearchPage1Module, "IWizardPage_beforePageHide", false, [&] {
        const auto c = controller();
        if (!c)
            return true;
        if (m_changed)
            keywordsSearch();
        if (c->RawCount() <= 0) {
            refuseEmpty();
            return false;
        }
        return true;
    });
}
