/*
 * Runs a window of steps: an ordered list of pages, one of them shown at a time in a form that
 * load builds. Create and addPage prepare the wizard and Start shows it; after that the buttons
 * and jumpTo lead to step, which asks the controller and the old page, lets changePage swap the
 * pages and updateWindow refresh the frame. Steps count from 1, and m_busy keeps one step from
 * starting inside another. Cancel and Finish are the same button and end in unload, which lets go
 * of the form and the controller.
 */
#include "wizard/CWizard.h"

#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "controls/CColor.h"
#include "controls/CWindowTree.h"
#include "controls/GUnits.h"
#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "core/GMath.h"
#include "widgets/syscolors/SysColors.h"
#include "services/GPlainBox.h"
#include "core/GString.h"
#include "services/GUtil.h"
#include "wizard/CFocusFrame.h"
#include "wizard/CWizardPageNull.h"
#include "model/careerdata/IWizardController.h"
#include "wizard/IWizardPage.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// Layout in twips.
constexpr int kMinPageWidth = 7275;
constexpr int kMinPageHeight = 4260;
constexpr int kMargin = 160;
constexpr int kTitleTop = 80;
constexpr int kContainerTop = 660;
constexpr int kButtonGap = 225;
constexpr int kButtonHeight = 375;
constexpr int kHelpWidth = 1155;
constexpr int kStepWidth = 1335;
constexpr int kNextToCancel = 480;
constexpr int kBackToNext = 90;
// Added to the page width for the whole form: 160 lie left of the page frame, the other 335 right
// of it.
constexpr int kExtraWidth = 495;
// Covers what lies above and below the page frame: 660 down to the frame, 225 of gap, 375 of
// buttons, and 500 left beneath them.
constexpr int kExtraHeight = 1760;
constexpr int kTimerMs = 450;

// Numbers of the texts that updateWindow fetches through GString::rcString.
constexpr int kWizardCaption = 2001;
constexpr int kOf = 2002;
constexpr int kStep = 2004;

// The edition's looks of the step window.
struct WizardLook {
    QColor stepForeColor;
    QColor backgroundColor;
    QString stepFontName;
};

// The fallback stands in when translateOleColor yields no colour for the value.
QColor oleColor(qint32 value, const QColor& fallback)
{
    const auto rgb = SysColors::translateOleColor(quint32(value));
    return rgb ? CColor::toQColor(*rgb) : fallback;
}

WizardLook wizardLook()
{
    // These values stay when there is no current version; an empty font name likewise leaves Arial
    // in place.
    WizardLook look{QColor(Qt::black), QColor(Qt::white), QStringLiteral("Arial")};
    const auto version = GVersion::Current();
    if (!version)
        return look;
    look.stepForeColor = oleColor(version->WizardStepForeColor(), look.stepForeColor);
    look.backgroundColor = oleColor(version->WizardBackgroundColor(), look.backgroundColor);
    if (!version->WizardStepFontName().isEmpty())
        look.stepFontName = version->WizardStepFontName();
    return look;
}

} // namespace

// The step window's form: a modeless dialog whose Esc, Enter and close box go
// through the wizard's own buttons.
class CWizardForm : public QDialog {
public:
    explicit CWizardForm(CWizard* owner)
        : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                               | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
          m_owner(owner)
    {
        setObjectName(QStringLiteral("CWizard"));
        setModal(false);
        fraContainer = new QWidget(this);
        fraContainer->setObjectName(QStringLiteral("fraContainer"));
        lblTitle = new QLabel(this);
        lblTitle->setObjectName(QStringLiteral("lblTitle"));
        cmdHelp = makeButton("cmdHelp");
        cmdStepBack = makeButton("cmdStepBack");
        cmdStepFwd = makeButton("cmdStepFwd");
        cmdCancel = makeButton("cmdCancel");
        Updater = new QTimer(this);
        Updater->setInterval(kTimerMs);
        QObject::connect(Updater, &QTimer::timeout, this, [this] { m_owner->onTimer(); });
        // The help follows the keyboard at once, not at the next tick (once a
        // change of page that moved the focus is over).
        QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            // The new focus widget is null when the focus leaves the application, and other
            // windows' widgets are ignored. The form is the context of the delayed call, so the
            // call is dropped if the form is deleted first.
            if (now && isAncestorOf(now))
                QTimer::singleShot(0, this, [this] {
                    // A form put away (its wizard may be gone) waits only for its deletion.
                    if (isVisible())
                        m_owner->onTimer();
                });
        });
        // A box's own handling of Return comes before the form's: watched from the application.
        qApp->installEventFilter(this);
    }

    // QDialog calls this for Esc. A click on a disabled button does nothing, so Esc has no effect
    // while setFrozen holds the buttons.
    void reject() override { cmdCancel->click(); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The key is only looked at here and still travels on to its box. The filter sits on the
        // application, so keys for other windows come by as well; returnShowsCompletion sorts them
        // out.
        if (event->type() == QEvent::KeyPress)
            returnShowsCompletion(watched, static_cast<QKeyEvent*>(event));
        return QDialog::eventFilter(watched, event);
    }

    QWidget* fraContainer = nullptr;
    QLabel* lblTitle = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdStepBack = nullptr;
    QPushButton* cmdStepFwd = nullptr;
    QPushButton* cmdCancel = nullptr;
    QTimer* Updater = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // The dialog goes first, since it handles Esc and Enter itself; only a key it leaves
        // unaccepted can lead to the beep.
        QDialog::keyPressEvent(event);
        // A character typed where nothing takes it (a button, a link) is not lost in silence.
        if (!event->isAccepted() && !event->text().isEmpty() && event->text().at(0).isPrint()
            && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            QApplication::beep();
    }

    void closeEvent(QCloseEvent* event) override
    {
        // The close box is the Cancel button; the wizard unloads the form itself.
        event->ignore();
        // While unload is putting the form away, a close must not start a second cancel.
        if (!m_unloading)
            cmdCancel->click();
    }

private:
    friend class CWizard;
    // Return in a box that shows a list's completion (a year, a language) keeps
    // the completion and still presses the page's default button, as in every
    // other box: the box would take the first Return for the completion alone.
    void returnShowsCompletion(QObject* watched, const QKeyEvent* key)
    {
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return;
        auto* box = qobject_cast<QLineEdit*>(watched);
        // The key can arrive at the combo box or at the line edit inside it; both lead to the same
        // line edit, which is null for a combo box that cannot be edited.
        if (auto* combo = qobject_cast<QComboBox*>(watched))
            box = combo->lineEdit();
        if (!box || !isAncestorOf(box) || !box->completer() || !box->hasSelectedText())
            return;
        // An inline completion is a selection that reaches the end of the text. If 199 is
        // completed to 1990, the selection starts at 3 and is 1 long, and 3 + 1 equals the length
        // 4. A selection that ends earlier was made by the user and is left alone.
        if (box->completer()->completionMode() != QCompleter::InlineCompletion
            || box->selectionStart() + box->selectedText().size() != box->text().size())
            return;
        // Dropping the selection keeps the completed text, and the caret then goes to its end.
        box->deselect();
        box->end(false);
    }

    QPushButton* makeButton(const char* name)
    {
        auto* button = new QPushButton(this);
        button->setObjectName(QString::fromLatin1(name));
        // The four buttons share one handler, which tells them apart by the pointer passed along.
        QObject::connect(button, &QPushButton::clicked, this, [this, button] { m_owner->clicked(button); });
        return button;
    }

    CWizard* m_owner;
    // Set once by CWizard::unload. From then on the form may still exist, waiting for its
    // deletion, but isLoaded no longer counts it.
    bool m_unloading = false;
};

CWizard::CWizard() = default;

CWizard::~CWizard()
{
    // The pointer is null if the form was never built, was deleted, or was handed to deleteLater
    // by unload; deleting null does nothing.
    delete m_form.data();
}

void CWizard::Create(const QString& sHelp, const QString& sBack, const QString& sFwd, const QString& sFinish,
                     const QString& sCancel, const QString& sCaption, const QString& sDeco, qint32 lDecoPic,
                     const std::shared_ptr<IWizardController>& rController)
{
    guarded("CWizard", "Create", [&] {
        // The texts are only kept here. The buttons and the window title take them when load
        // builds the form, so Create has to run before that.
        m_help = sHelp;
        m_back = sBack;
        m_fwd = sFwd;
        m_finish = sFinish;
        m_cancel = sCancel;
        m_caption = sCaption;
        m_deco = sDeco;
        m_decoPic = lDecoPic;
        m_controller = rController;
    });
}

std::shared_ptr<IWizardController> CWizard::Controller() const
{
    // The wizard does not keep its controller alive: the result is null once the owner has let go
    // or unload has run, so callers test it each time.
    return m_controller.lock();
}

// Gives the position counted from 1, or -1 when no page has the key. Where keys repeat, the first
// page wins.
int CWizard::findKey(const QVariant& key) const
{
    for (size_t i = 0; i < m_pages.size(); ++i) {
        if (m_pages[i].key == key)
            return int(i) + 1;
    }
    return -1;
}

void CWizard::addPage(const std::shared_ptr<IWizardPage>& rPage, const QVariant& vKey)
{
    guarded("CWizard", "addPage", [&] {
        // Only a text key that does not read as a number has to be unique. A second page with such
        // a key is dropped without a word and its Create is not called; pages with other keys are
        // added even when the key repeats.
        const bool textKey = vKey.typeId() == QMetaType::QString && !vKey.toString().isEmpty()
            && !GMath::readsAsNumber(vKey.toString());
        if (textKey && findKey(vKey) > 0)
            return;
        // The page starts as not loaded; changePage sets the mark when it moves the page's form
        // into the frame.
        m_pages.push_back({vKey, rPage, false});
        if (rPage)
            rPage->Create(Controller());
        m_stepCount = qint32(m_pages.size());
    });
}

// A number is taken as a position and anything else as a key. With three pages, 1 to 3 give a
// page, 0 and 4 raise error 9, and -1 gives the null page, as an unknown key does.
std::shared_ptr<IWizardPage> CWizard::Page(const QVariant& vKey) const
{
    return guarded("CWizard", "Page", std::shared_ptr<IWizardPage>(), [&]() -> std::shared_ptr<IWizardPage> {
        const bool number = vKey.typeId() == QMetaType::Int || vKey.typeId() == QMetaType::LongLong
            || vKey.typeId() == QMetaType::Double;
        if (number) {
            const int position = vKey.toInt();
            if (position == -1)
                return std::make_shared<CWizardPageNull>();
            if (position < 1 || position > int(m_pages.size()))
                raiseError(9, QStringLiteral("CWizard.Page"), QStringLiteral("Subscript out of range"));
            return m_pages[size_t(position - 1)].page;
        }
        const int position = findKey(vKey);
        if (position < 1)
            return std::make_shared<CWizardPageNull>();
        return m_pages[size_t(position - 1)].page;
    });
}

QWidget* CWizard::wizardPageToForm(const std::shared_ptr<IWizardPage>& rPage) const
{
    return rPage ? rPage->Form() : nullptr;
}

QWidget* CWizard::form()
{
    // Asking for the form builds it if need be, so this can happen before Start.
    load();
    return m_form;
}

bool CWizard::isLoaded() const
{
    return !m_form.isNull() && !m_form->m_unloading;
}

QPushButton* CWizard::button(const char* name) const
{
    return m_form ? m_form->findChild<QPushButton*>(QString::fromLatin1(name)) : nullptr;
}

void CWizard::load()
{
    if (m_form)
        return;
    guarded("CWizard.frm", "Form_Load", [&] {
        auto* form = new CWizardForm(this);
        // Set before the layout below, because relayout returns at once while m_form is null.
        m_form = form;
        const WizardLook look = wizardLook();
        form->setAutoFillBackground(true);
        QPalette palette = form->palette();
        palette.setColor(QPalette::Window, look.backgroundColor);
        form->setPalette(palette);
        QPalette titlePalette = form->lblTitle->palette();
        titlePalette.setColor(QPalette::WindowText, look.stepForeColor);
        form->lblTitle->setPalette(titlePalette);
        QFont titleFont(look.stepFontName);
        titleFont.setPointSizeF(11.25);
        titleFont.setUnderline(true);
        form->lblTitle->setFont(titleFont);
        QFont buttonFont(QStringLiteral("Verdana"));
        buttonFont.setPointSizeF(8.25);
        for (QPushButton* b : {form->cmdHelp, form->cmdStepBack, form->cmdStepFwd, form->cmdCancel})
            b->setFont(buttonFont);
        form->cmdHelp->setText(m_help);
        form->cmdStepBack->setText(m_back);
        form->cmdStepFwd->setText(m_fwd);
        form->cmdCancel->setText(m_cancel);
        form->setWindowTitle(m_caption);
        new CFocusFrame(form);
        // The designed layout; the frame counts as laid out only once it has started.
        const bool finished = m_finishedLoading;
        relayout();
        m_finishedLoading = finished;
        // The timer may tick before the window shows; onTimer ignores those ticks.
        form->Updater->start();
    });
}

void CWizard::Start(const QVariant& vFirstStepKey)
{
    // The controller's callbacks may release the last outside reference to the wizard; this one
    // keeps it alive until the method returns. It requires that a shared_ptr already owns the
    // wizard.
    const auto keepAlive = shared_from_this();
    guarded("CWizard", "Start", [&] {
        if (m_finishedLoading || m_started)
            return;
        m_started = true;
        // Called before the step count is read, so pages the controller adds here still count for
        // the first step.
        if (const auto controller = Controller())
            controller->beforeUILoad();
        load();
        if (m_stepCount >= 1) {
            // Without a key the wizard opens on page 1; with one, the position goes into
            // m_nextStep, where step(0) looks for its target.
            if (!vFirstStepKey.isValid()) {
                step(+1);
            } else {
                const int position = findKey(vFirstStepKey);
                if (position < 1) {
                    GPlainBox::show(QStringLiteral("CWizard.Start"), GPlainBox::Icon::Critical, QStringLiteral("Error"),
                                    QStringLiteral("Error in CWizard::Start\r\nThe initial page")
                                        + QStringLiteral("provided (key :=") + vFirstStepKey.toString()
                                        + QStringLiteral(") does not exist.\r\nExiting the wizard."));
                    unload();
                    return;
                }
                m_nextStep = position;
                step(0);
            }
        }
        // The form can be gone by now if a callback during the first step unloaded the wizard.
        if (m_form) {
            m_form->show();
            // A hidden window keeps no focus: given again once it shows.
            focusFirstField();
        }
        m_finishedLoading = true;
        if (const auto controller = Controller())
            controller->afterUILoad();
    });
}

void CWizard::jumpTo(const QVariant& vPageKey)
{
    guarded("CWizard", "jumpTo", [&] {
        // Not possible in the middle of a step, where setNextStep is the way to change the target.
        if (m_busy)
            return;
        const int position = findKey(vPageKey);
        if (position < 1)
            return;
        m_nextStep = position;
        step(0);
    });
}

void CWizard::setNextStep(const QVariant& vKey)
{
    guarded("CWizard", "NextStep", [&] {
        // The reverse of jumpTo: it counts only while a step is running. If beforeStep is called
        // on the way from page 2 to 3 and names the key of page 5 here, the step goes on to page
        // 5.
        if (!m_busy)
            return;
        const int position = findKey(vKey);
        if (position > 0)
            m_nextStep = position;
    });
}

// Direction is +1 or -1 for a neighbouring page, or 0 for the page already put in m_nextStep. The
// move can be refused by the controller or by the page being left, and then the current step
// stays.
void CWizard::step(int direction)
{
    const auto keepAlive = shared_from_this();
    guarded("CWizard", "step", [&] {
        m_isLastStep = false;
        if (m_busy)
            return;
        // A current step of -1 means that no page has been shown. It becomes 0, so +1 gives 0 + 1
        // = page 1, and changePage finds no old page to ask.
        if (m_currentStep == -1 && direction != 0) {
            m_nextStep = 1;
            m_currentStep = 0;
        } else if (m_currentStep == -1) {
            m_currentStep = 0;
        }
        int target = direction != 0 ? m_currentStep + direction : m_nextStep.toInt();
        // Beyond either end nothing happens, and neither the page nor the controller is called.
        if (target > m_stepCount || target < 1)
            return;
        m_busy = true;
        m_nextStep = target;
        try {
            // The page being left updates the controller before beforeStep runs, so the controller
            // decides on current data. This happens when going back too, and also when the move is
            // then refused.
            if (m_currentStep >= 1 && m_currentStep <= m_stepCount && m_pages[size_t(m_currentStep - 1)].page)
                m_pages[size_t(m_currentStep - 1)].page->updateController();
            const auto controller = Controller();
            // Without a controller the move counts as allowed.
            if (!controller || controller->beforeStep(direction)) {
                // Read again, since beforeStep may have chosen another page through setNextStep.
                // The range test is repeated because the page list may have changed as well.
                target = m_nextStep.toInt();
                if (target >= 1 && target <= m_stepCount && changePage(m_currentStep, target)) {
                    m_lastStep = m_currentStep;
                    m_currentStep = target;
                    m_nextStep = -1;
                    updateWindow();
                    focusFirstField();
                    // Fetched anew, as the page callbacks may have let the controller go. The step
                    // still counts as running here, so a jumpTo from afterStep is ignored.
                    if (const auto after = Controller())
                        after->afterStep();
                }
            }
        } catch (...) {
            // Left set, the flag would make every later step return at once. The exception goes on
            // to guarded.
            m_busy = false;
            throw;
        }
        m_busy = false;
    });
}

bool CWizard::changePage(int from, int to)
{
    if (from >= 1 && from <= m_stepCount) {
        const auto& old = m_pages[size_t(from - 1)].page;
        // The old page can refuse, and this comes before any change to the frame, so a refusal
        // leaves the window as it was.
        if (old && !old->beforePageHide(this, to))
            return false;
    }
    PageEntry& entry = m_pages[size_t(to - 1)];
    QWidget* pageForm = entry.page ? entry.page->Form() : nullptr;
    // The form moves into the frame once, on its first showing. The mark also tells unloadPages
    // which pages to delete and remove.
    if (!entry.loaded && pageForm && m_form) {
        pageForm->setParent(m_form->fraContainer, Qt::Widget);
        // A child window covers the pages stacked beneath it.
        pageForm->setAutoFillBackground(true);
        entry.loaded = true;
    }
    // Called before the size is read below, so a page may still resize its form here.
    if (entry.page)
        entry.page->beforePageShow(this, from);
    if (pageForm) {
        // A page smaller than the frame fills it, so no other page shows around it.
        if (m_form)
            pageForm->resize(pageForm->size().expandedTo(m_largestPage.expandedTo(m_pageSize)));
        pageForm->move(0, 0);
        pageForm->raise();
        // Needed on each visit: setParent hides a widget, and a page left earlier was hidden as
        // well.
        pageForm->show();
        pageForm->update();
    }
    // A page left behind is hidden: the frame keeps the size of its largest
    // page, so a smaller page would not cover the rest of a larger one.
    if (from >= 1 && from <= m_stepCount && from != to && m_pages[size_t(from - 1)].loaded) {
        const auto& old = m_pages[size_t(from - 1)].page;
        QWidget* oldForm = old ? old->Form() : nullptr;
        // Two entries can return the same form, which must then stay visible.
        if (oldForm && oldForm != pageForm)
            oldForm->hide();
    }
    // By now the new form is visible and the old one hidden.
    if (entry.page)
        entry.page->afterPageShow(this);
    return true;
}

QString CWizard::titleText() const
{
    if (!m_form)
        return {};
    return m_form->lblTitle->text();
}

void CWizard::updateWindow()
{
    if (!m_form)
        return;
    // m_currentStep already holds the new page here, so the frame grows for that page before the
    // texts are set.
    relayout();
    CWizardForm* form = m_form;
    // The buttons go back to their state for a middle page first; the tests for the last and the
    // first page below then change what differs. In a wizard of one page both apply, and only Help
    // and Finish remain enabled.
    form->cmdStepBack->setEnabled(true);
    form->cmdStepFwd->setEnabled(true);
    form->cmdStepFwd->setDefault(true);
    form->cmdCancel->setText(m_cancel);
    form->cmdCancel->setDefault(false);
    // Replaces the caption given to Create, which shows only until the first step.
    form->setWindowTitle(GString::rcString(kWizardCaption));
    QString title = GString::rcString(kStep) + QLatin1Char(' ') + QString::number(m_currentStep) + QLatin1Char(' ')
        + GString::rcString(kOf) + QLatin1Char(' ') + QString::number(m_stepCount);
    // The current step is at least 1 here, as step sets it just before calling.
    const auto& page = m_pages[size_t(m_currentStep - 1)].page;
    const QString pageTitle = page ? page->Title() : QString();
    if (!pageTitle.isEmpty())
        title += QStringLiteral(": ") + pageTitle;
    form->lblTitle->setText(title);
    form->lblTitle->adjustSize();
    // The last page has no next one, so the Cancel button takes the Finish text and becomes the
    // default for Enter. Its click still arrives in cmdCancel_Click.
    if (m_currentStep == m_stepCount) {
        form->cmdStepFwd->setEnabled(false);
        form->cmdStepFwd->setDefault(false);
        form->cmdCancel->setText(m_finish);
        form->cmdCancel->setDefault(true);
        m_isLastStep = true;
    }
    if (m_currentStep == 1)
        form->cmdStepBack->setEnabled(false);
}

void CWizard::relayout()
{
    if (!m_form)
        return;
    guarded("CWizard", "relayout", [&] {
        CWizardForm* form = m_form;
        // The mark stays off while the layout is being worked out and is set again on both ways
        // out.
        m_finishedLoading = false;
        form->lblTitle->move(GUnits::toPixelsX(kMargin, form), GUnits::toPixelsY(kTitleTop, form));
        QSize pageSize;
        // Before the first step, page 1 gives the size.
        const int current = m_currentStep >= 1 ? m_currentStep : 1;
        if (current <= int(m_pages.size()) && m_pages[size_t(current - 1)].page) {
            if (QWidget* pageForm = m_pages[size_t(current - 1)].page->Form())
                pageSize = pageForm->size();
        }
        // The frame only grows, so it does not jump between pages: after pages of 500 x 300 and
        // 480 x 350 it measures at least 500 x 350.
        m_largestPage = m_largestPage.expandedTo(pageSize).expandedTo(m_pageSize);
        const int w = std::max(m_largestPage.width(), GUnits::toPixelsX(kMinPageWidth, form));
        const int h = std::max(m_largestPage.height(), GUnits::toPixelsY(kMinPageHeight, form));
        // With the same size nothing is moved, so the window is not centred again on each step.
        if (form->fraContainer->size() == QSize(w, h)) {
            m_finishedLoading = true;
            return;
        }
        const int left = GUnits::toPixelsX(kMargin, form);
        const int top = GUnits::toPixelsY(kContainerTop, form);
        form->fraContainer->setGeometry(left, top, w, h);
        const int buttonTop = top + h + GUnits::toPixelsY(kButtonGap, form);
        const int buttonHeight = GUnits::toPixelsY(kButtonHeight, form);
        const int stepWidth = GUnits::toPixelsX(kStepWidth, form);
        // The buttons are placed from the right edge of the frame. At the smallest width, in
        // twips, Cancel starts at 160 + 7275 - 1335 = 6100, Next at 6100 - 480 - 1335 = 4285 and
        // Back at 4285 - 90 - 1335 = 2860.
        const int cancelLeft = left + w - stepWidth;
        const int nextLeft = cancelLeft - GUnits::toPixelsX(kNextToCancel, form) - stepWidth;
        const int backLeft = nextLeft - GUnits::toPixelsX(kBackToNext, form) - stepWidth;
        form->cmdCancel->setGeometry(cancelLeft, buttonTop, stepWidth, buttonHeight);
        form->cmdStepFwd->setGeometry(nextLeft, buttonTop, stepWidth, buttonHeight);
        form->cmdStepBack->setGeometry(backLeft, buttonTop, stepWidth, buttonHeight);
        form->cmdHelp->setGeometry(left, buttonTop, GUnits::toPixelsX(kHelpWidth, form), buttonHeight);
        form->setFixedSize(w + GUnits::toPixelsX(kExtraWidth, form), h + GUnits::toPixelsY(kExtraHeight, form));
        if (m_autoCenterOnResize)
            GUtil::centerOnScreen(form);
        // Runs after the buttons have their new places, as a larger frame moves them.
        if (m_focusButton)
            GUtil::CenterCursor(m_focusButton);
        m_finishedLoading = true;
    });
}

void CWizard::clicked(QPushButton* pressed)
{
    // The handlers called from here can unload the wizard and drop its last outside reference.
    const auto keepAlive = shared_from_this();
    if (!m_form)
        return;
    if (pressed == m_form->cmdCancel) {
        cmdCancel_Click();
        return;
    }
    // Noted before the step, because relayout uses it within the step and transferFocus later.
    m_focusButton = pressed;
    if (pressed == m_form->cmdStepBack) {
        step(-1);
    } else if (pressed == m_form->cmdStepFwd) {
        step(+1);
    } else if (pressed == m_form->cmdHelp) {
        guarded("CWizard.frm", "cmdHelp_Click", [&] {
            if (const auto controller = Controller())
                controller->onRequestHelp();
        });
    }
}

void CWizard::cmdCancel_Click()
{
    const auto keepAlive = shared_from_this();
    guarded("CWizard.frm", "cmdCancel_Click", [&] {
        if (m_form)
            m_focusButton = m_form->cmdCancel;
        bool pageAgrees = true;
        // Only on the last page does the button mean Finish, and only then is the page asked
        // whether it may be left. On earlier pages the controller alone decides.
        if (m_currentStep >= 1 && m_currentStep == m_stepCount && m_pages[size_t(m_currentStep - 1)].page)
            pageAgrees = m_pages[size_t(m_currentStep - 1)].page->beforePageHide(this, m_nextStep.toInt());
        const auto controller = Controller();
        // Asked even when the page has already refused; the wizard closes only if both agree.
        const bool controllerAgrees = controller ? controller->OnCancel() : true;
        if (pageAgrees && controllerAgrees) {
            // The pages go first, while the form that holds them still exists.
            unloadPages();
            unload();
        }
    });
}

void CWizard::unloadPages()
{
    guarded("CWizard", "unloadPages", [&] {
        // In the middle of a step the list stays as it is, since step and changePage are still
        // working on it.
        if (m_busy)
            return;
        for (auto it = m_pages.begin(); it != m_pages.end();) {
            // Only pages that were shown are deleted and removed; one that was never shown stays
            // in the list, and the step count is taken again from what is left.
            if (it->loaded) {
                if (it->page)
                    delete it->page->Form();
                // erase gives the entry after the removed one, so the iterator is not advanced
                // here.
                it = m_pages.erase(it);
            } else {
                ++it;
            }
        }
        m_stepCount = qint32(m_pages.size());
    });
}

void CWizard::unload()
{
    // removeLeaf and onTerminate may release the wizard while this method still uses it.
    const auto keepAlive = shared_from_this();
    guarded("CWizard.frm", "Form_Unload", [&] {
        CWizardForm* form = m_form;
        if (!form || form->m_unloading)
            return;
        // Set before anything else, so a close or a second unload that arrives during the calls
        // below finds the work under way.
        form->m_unloading = true;
        form->Updater->stop();
        if (const auto tree = m_tree) {
            // The member is emptied before the call while the local copy keeps the tree alive, so
            // a nested call finds no tree to leave.
            m_tree.reset();
            tree->removeLeaf(this);
        }
        form->hide();
        // Inside one of its own click handlers: the form goes once the event is done.
        form->deleteLater();
        // Cleared although the form lives on until its deletion, so later calls see no form and
        // the destructor does not delete it too.
        m_form = nullptr;
        m_finishedLoading = false;
        m_largestPage = QSize();
        // The controller hears of the end while it can still be reached; after the reset
        // Controller() gives null.
        if (const auto controller = Controller())
            controller->onTerminate();
        m_controller.reset();
    });
}

void CWizard::addedToTree(const std::shared_ptr<CWindowTree>& Sender)
{
    // Kept so that unload can take the wizard out of the tree again.
    m_tree = Sender;
}

void CWizard::onTimer()
{
    if (!m_form || !m_form->isVisible())
        return;
    // Called by the timer and after a change of focus. An exception must not pass into Qt's event
    // loop; it ends this update quietly, and the next tick comes 450 ms later.
    try {
        if (const auto controller = Controller())
            controller->onUpdateTimer();
    } catch (...) {
    }
}

void CWizard::setFrozen(bool value)
{
    guarded("CWizard", "Frozen", [&] {
        m_frozen = value;
        if (!m_form)
            return;
        m_form->cmdHelp->setEnabled(!value);
        m_form->cmdCancel->setEnabled(!value);
        // Thawing does not simply enable everything: Back stays off on the first page and Next on
        // the last, as in updateWindow.
        m_form->cmdStepBack->setEnabled(m_currentStep != 1 && !value);
        m_form->cmdStepFwd->setEnabled(m_currentStep != m_stepCount && !value);
        // Lets the new state be painted before the caller goes on. Other waiting events are
        // delivered here as well, so handlers can run inside this call.
        QCoreApplication::processEvents();
    });
}

void CWizard::focusFirstField()
{
    guarded("CWizard", "focusFirstField", [&] {
        if (!m_form || m_currentStep < 1 || m_currentStep > m_stepCount)
            return;
        const auto& entry = m_pages[size_t(m_currentStep - 1)];
        QWidget* first = entry.loaded && entry.page ? CFocusFrame::firstField(entry.page->Form()) : nullptr;
        // A page without a field gives the focus to Next, or on the last page, where Next is off,
        // to the button that then reads Finish.
        if (!first)
            first = m_form->cmdStepFwd->isEnabled() ? m_form->cmdStepFwd : m_form->cmdCancel;
        // Not a Tab: the text already in a box is not selected, so typing never replaces it.
        first->setFocus(Qt::OtherFocusReason);
    });
}

void CWizard::transferFocus()
{
    guarded("CWizard", "transferFocus", [&] {
        // During a step the focus is left to focusFirstField, which step calls itself.
        if (m_busy || !m_form)
            return;
        // The calls chain the Tab order as Next, Cancel, Help, Back.
        QWidget::setTabOrder(m_form->cmdStepFwd, m_form->cmdCancel);
        QWidget::setTabOrder(m_form->cmdCancel, m_form->cmdHelp);
        QWidget::setTabOrder(m_form->cmdHelp, m_form->cmdStepBack);
        // Next takes the focus as long as no button has been pressed.
        QPushButton* target = m_focusButton ? m_focusButton.data() : m_form->cmdStepFwd;
        target->setFocus();
    });
}
