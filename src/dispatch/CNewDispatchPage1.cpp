#include "dispatch/CNewDispatchPage1.h"

#include "model/careerdata/CIsisPointers.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "controls/GForms.h"
#include "dispatch/CNewDispatchController.h"
#include "dispatch/CVPersonalInfoPicker.h"
#include "services/CCareerLogDirSwitcher.h"
#include "services/GPlainBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QTreeWidget>

namespace {
const char* const kCNewDispatchPage1Module = "CNewDispatchPage1";
}

CNewDispatchPage1::CNewDispatchPage1() = default;

CNewDispatchPage1::~CNewDispatchPage1()
{
    if (const auto c = m_observed.lock())
        c->onWizardUIVisible.disconnect(m_visibleId);
}

QString CNewDispatchPage1::Title() const { return GString::rcString(41011); }

int CNewDispatchPage1::helpTopicFor(int jobSearchSituation)
{
    switch (jobSearchSituation) {
    case 0: return 315;
    case 2: return 318;
    case 3: return 317;
    default: return 316;
    }
}

void CNewDispatchPage1::afterCreate()
{
    guarded(kCNewDispatchPage1Module, "IWizardPage_Create", [&] {
        const auto c = controller();
        if (!c)
            return;
        m_observed = c;
        m_visibleId = c->onWizardUIVisible.connect([this](CNewDispatchController*) { onWizardUIVisible(); });
    });
}

void CNewDispatchPage1::initGUI(QWidget* form)
{
    guarded(kCNewDispatchPage1Module, "Form_Load", [&] {
        auto* grid = new QGridLayout(form);
        grid->setContentsMargins(12, 10, 12, 10);
        grid->setHorizontalSpacing(14);
        auto* title = makeTitle(GString::rcString(2330), form);
        grid->addWidget(title, 0, 0, 1, 2);
        m_tree = new QTreeWidget(form);
        m_tree->setObjectName(QStringLiteral("tvwData"));
        m_tree->setMinimumWidth(5925 / 15 - 40);
        grid->addWidget(m_tree, 1, 0, 3, 1);
        m_wait = new QLabel(form);
        m_wait->setObjectName(QStringLiteral("txtWait"));
        QFont waitFont(QStringLiteral("Arial"));
        waitFont.setPointSize(12);
        m_wait->setFont(waitFont);
        m_wait->setAlignment(Qt::AlignCenter);
        m_wait->hide();
        grid->addWidget(m_wait, 1, 0, 3, 1);
        m_title = new QLineEdit(form);
        m_title->setObjectName(QStringLiteral("txtTitle"));
        // The chosen node's name over its contents: shown, never typed in, so no Tab stop.
        m_title->setReadOnly(true);
        m_title->setFocusPolicy(Qt::NoFocus);
        m_title->setFrame(false);
        m_title->setAlignment(Qt::AlignCenter);
        QFont underlined = m_title->font();
        underlined.setUnderline(true);
        underlined.setBold(true);
        m_title->setFont(underlined);
        QPalette pal = m_title->palette();
        pal.setColor(QPalette::Base, backgroundColor());
        pal.setColor(QPalette::Text, QColor(167, 10, 88));
        m_title->setPalette(pal);
        grid->addWidget(m_title, 1, 1);
        m_contents = new QTextEdit(form);
        m_contents->setObjectName(QStringLiteral("txtContents"));
        // Read, and scrolled from the keyboard while it holds more than it shows; the
        // tree is the page's first stop.
        m_contents->setReadOnly(true);
        GForms::tabStopWhileScrolling(m_contents);
        m_picture = new QLabel(form);
        m_picture->setObjectName(QStringLiteral("picContents"));
        m_picture->setAlignment(Qt::AlignCenter);
        m_picture->hide();
        grid->addWidget(m_contents, 2, 1, 2, 1);
        grid->addWidget(m_picture, 2, 1, 2, 1);
        grid->setColumnStretch(0, 3);
        grid->setColumnStretch(1, 2);
        grid->setRowStretch(3, 1);
        const auto c = controller();
        const int topic = helpTopicFor(c ? c->JobSearchSituation() : 0);
        for (QWidget* w : std::initializer_list<QWidget*>{title, m_tree, m_title, m_contents, m_picture, m_wait})
            setHelpTopic(w, topic);
        QObject::connect(m_tree, &QTreeWidget::itemPressed, form, [this] {
            if (const auto ctl = controller())
                ctl->setIsDirty(true);
        });
    });
}

void CNewDispatchPage1::onWizardUIVisible()
{
    guarded(kCNewDispatchPage1Module, "m_rController_onWizardUIVisible", [&] {
        const auto c = controller();
        if (!c || !Form())
            return;
        c->setFreezeWizard(true);
        m_wait->setText(GString::rcString(8007));
        m_wait->show();
        m_tree->hide();
        m_picker = std::make_unique<CVPersonalInfoPicker>();
        m_picker->Create(m_tree, m_title, m_contents, m_picture, c->careerLog().get());
        // A tick changed from the keyboard changes the selection as a click does:
        // the documents already made are out of date.
        QObject::connect(m_tree, &QTreeWidget::itemChanged, Form(), [this] {
            if (const auto ctl = controller())
                ctl->setIsDirty(true);
        });
        c->setFreezeWizard(false);
        m_wait->hide();
        m_tree->show();
        m_tree->update();
        // While the tree was being filled it was hidden and the buttons off, so the focus fell
        // on the contents box or on "Ayuda" (where Return opens the help): the tree is the page's
        // first stop, when the page is the one shown.
        if (m_tree->isVisible() && Form()->window()->focusWidget() != m_tree)
            m_tree->setFocus(Qt::OtherFocusReason);
    });
}

bool CNewDispatchPage1::beforePageHide(CWizard*, int)
{
    return guarded(kCNewDispatchPage1Module, "IWizardPage_beforePageHide", false, [&] {
        const auto c = controller();
        if (!c || !m_picker)
            return true;
        CCareerLogDirSwitcher inCareerLogFolder;
        m_picker->CommitToShelf();
        c->setSelectedPointers(m_picker->SelectedPointers());
        if (!m_picker->SelectedPointers() || m_picker->SelectedPointers()->Count() == 0) {
            GPlainBox::show(QString::fromLatin1(kCNewDispatchPage1Module), GPlainBox::Icon::Information, GString::rcString(8700),
                            GString::rcString(7111));
            return false;
        }
        return true;
    });
}
