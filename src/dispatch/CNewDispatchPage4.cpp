/*
 * Builds the page where the user names the dispatch and keeps the controller's copy of that name
 * current. Each change in the name box goes straight to the controller, so leaving the page needs
 * no hand-over. A text that is too long comes back from the size limiter through onSizeExceed,
 * which writes a shortened one into the same box. The two show methods use controls that initGUI
 * creates, so the form has to be built before they touch them.
 */
#include "dispatch/CNewDispatchPage4.h"

#include "controls/CColor.h"
#include "controls/GIconTheme.h"
#include "controls/HyperLabel.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "dialogs/GMessageBox.h"
#include "dispatch/CNewDispatchController.h"
#include "wizard/CVSizeLimitedTextBox.h"
#include "wizard/CWizard.h"

#include <QEvent>
#include <QGridLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

const char* const kCNewDispatchPage4Module = "CNewDispatchPage4";
constexpr int kNewDispatchPage4HelpTopic = 324;

// Enter finishes the wizard; the focus selects the whole name.
class NameBoxKeys : public QObject {
public:
    // The box is the parent, so the filter lives as long as the box and needs no delete.
    NameBoxKeys(QLineEdit* box, std::function<void()> onEnter) : QObject(box), m_onEnter(std::move(onEnter)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_onEnter();
                // Returning true consumes the key, so neither the line edit nor a default button
                // acts on the same Enter.
                return true;
            }
        } else if (event->type() == QEvent::FocusIn) {
            auto* box = static_cast<QLineEdit*>(watched);
            // The selection waits for the event loop: a mouse click that brings the focus would
            // otherwise place the cursor afterwards and undo it. With the box as context, the call
            // is dropped if the box is destroyed first.
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        }
        return false;
    }

private:
    std::function<void()> m_onEnter;
};

} // namespace

CNewDispatchPage4::CNewDispatchPage4() = default;
CNewDispatchPage4::~CNewDispatchPage4() = default;

QString CNewDispatchPage4::Title() const { return GString::rcString(41014); }

void CNewDispatchPage4::initGUI(QWidget* form)
{
    guarded(kCNewDispatchPage4Module, "initGUI", [&] {
        auto* grid = new QGridLayout(form);
        grid->setContentsMargins(29, 12, 24, 12);
        grid->setHorizontalSpacing(12);
        grid->setVerticalSpacing(10);
        auto* title = makeTitle(GString::rcString(2005), form);
        grid->addWidget(title, 0, 0, 1, 2);
        auto* intro = new QLabel(GString::rcString(2339), form);
        intro->setObjectName(QStringLiteral("lblName0"));
        intro->setWordWrap(true);
        grid->addWidget(intro, 1, 0, 1, 2);
        auto* caption = new QLabel(GString::rcString(2338), form);
        caption->setObjectName(QStringLiteral("lblName1"));
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
        grid->addWidget(caption, 2, 0, 1, 2);
        m_name = new QLineEdit(form);
        m_name->setObjectName(QStringLiteral("txtName"));
        caption->setBuddy(m_name);
        grid->addWidget(m_name, 3, 0, 1, 2);
        m_picture = new QLabel(form);
        m_picture->setObjectName(QStringLiteral("Picture1"));
        m_picture->setPixmap(GIconTheme::plainIcon(QStringLiteral("dialog-information")).pixmap(32, 32));
        m_picture->setAlignment(Qt::AlignTop);
        grid->addWidget(m_picture, 4, 0, Qt::AlignTop);
        m_report = new HyperLabel(form);
        m_report->setObjectName(QStringLiteral("hlbReport"));
        m_report->setBackColor(CColor::fromQColor(backgroundColor()));
        m_report->setMinimumHeight(64);
        grid->addWidget(m_report, 4, 1);
        auto* image = new QLabel(form);
        image->setObjectName(QStringLiteral("Image1"));
        image->setPixmap(GIconTheme::plainIcon(QStringLiteral("x-office-document")).pixmap(128, 128));
        image->setAlignment(Qt::AlignCenter);
        // The image spans rows 0 to 5 in a column of its own, while the other controls stay in
        // columns 0 and 1.
        grid->addWidget(image, 0, 2, 6, 1, Qt::AlignCenter);
        grid->setColumnStretch(1, 1);
        grid->setColumnMinimumWidth(2, 190);
        grid->setRowStretch(5, 1);
        for (QWidget* w : std::initializer_list<QWidget*>{title, intro, caption, m_name})
            setHelpTopic(w, kNewDispatchPage4HelpTopic);

        // The page owns the limiter, so it outlives this method. The connections below have the
        // form as context and end with it.
        m_limiter = std::make_unique<CVSizeLimitedTextBox>();
        m_limiter->Create(m_name, kMaxName);
        QObject::connect(m_limiter.get(), &CVSizeLimitedTextBox::OnSizeExceed, form,
                         [this](CVSizeLimitedTextBox*, const QString& offending) { onSizeExceed(offending); });
        // The box's text as it stands: a cut inside the change runs before this one ends.
        QObject::connect(m_name, &QLineEdit::textChanged, form, [this] {
            // Only the controller's copy is trimmed: " Offer May " stays in the box as typed and
            // arrives as "Offer May".
            if (const auto c = controller())
                c->setDispatchName(m_name->text().trimmed());
        });
        m_name->installEventFilter(new NameBoxKeys(m_name, [this] {
            const auto c = controller();
            // Without a controller or a wizard the key does nothing, but the filter still consumes
            // it.
            if (const auto wizard = c ? c->WizardContainer() : nullptr)
                wizard->cmdCancel_Click();
        }));
    });
}

void CNewDispatchPage4::onSizeExceed(const QString& offending)
{
    guarded(kCNewDispatchPage4Module, "m_rSizeLimiter_OnSizeExceed", [&] {
        QString text = GString::rcString(7119);
        text.replace(QStringLiteral("%1"), QStringLiteral("[b]\"") + offending + QStringLiteral("\"[/b]"));
        GMessageBox::ShowMessage(text, GString::rcString(8700));
        // Keeps the last kMaxName characters: of 64, the first five go. When this changes the
        // box's text, textChanged carries the shortened name to the controller.
        m_name->setText(offending.right(kMaxName));
        if (QWidget* form = Form())
            form->raise();
    });
}

void CNewDispatchPage4::beforePageShow(CWizard*, int)
{
    guarded(kCNewDispatchPage4Module, "IWizardPage_beforePageShow", [&] {
        // The result is not used. The call stands ahead of m_report and m_picture, which are null
        // until initGUI has run.
        Form();
        const auto c = controller();
        // Without a controller the dispatch counts as not quick, so the report link and its
        // picture stay hidden.
        const bool quick = c && c->DispatchType() == dtQuick;
        m_report->setCaption(quick ? GString::rcString(2350) : QString());
        m_report->setVisible(quick);
        m_picture->setVisible(quick);
    });
}

void CNewDispatchPage4::afterPageShow(CWizard*)
{
    guarded(kCNewDispatchPage4Module, "IWizardPage_afterPageShow", [&] {
        m_name->selectAll();
        m_name->setFocus();
    });
}
