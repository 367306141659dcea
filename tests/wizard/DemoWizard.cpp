/*
 * Builds a two-page demonstration wizard and the controller that runs its frame and help window.
 * setUp has to come first, as it makes the wizard and the help that the other calls use;
 * startWizard then starts the frame and keeps its window handle. From there each onUpdateTimer
 * call asks for the topic of the focused control and passes it to the help window. Cancelling
 * drops the handle and closes the help, and two public counters let a test see how the wizard
 * ended.
 */
#include "DemoWizard.h"

#include "controls/GForms.h"
#include "core/CPair.h"
#include "core/GString.h"
#include "wizard/CSimpleHelp.h"
#include "wizard/CVRestrictedTextbox.h"
#include "wizard/CWizard.h"
#include "wizard/GHelp.h"
#include "wizard/GWizardController.h"
#include "wizard/IHelpWindow.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// The topic is stored as text in a property of the widget. The control is returned so that it can
// be tagged in the middle of an addRow call.
QWidget* tagged(QWidget* control, int topic)
{
    control->setProperty(GForms::kTagProperty, QString::number(topic));
    return control;
}

QVariant pagePair(const QVariant& key, const std::shared_ptr<IWizardPage>& page)
{
    auto pair = std::make_shared<CPair>();
    pair->setFirst(key);
    pair->setSecond(GVariant::fromObject(page));
    return GVariant::fromObject(pair);
}

} // namespace

DemoPage::DemoPage(QString title, int helpTopic, bool withProfile)
    : m_title(std::move(title)), m_helpTopic(helpTopic), m_withProfile(withProfile)
{
}

DemoPage::~DemoPage()
{
    // The checker works on the profile box, which belongs to the form, so it goes first. The form
    // is deleted here only while it has no parent, since a parent widget deletes its children; the
    // QPointer is null if that has already happened.
    m_profile.reset();
    if (m_form && !m_form->parent())
        delete m_form.data();
}

// The form is built on the first call and the same one is returned afterwards, so what was typed
// survives a change of page.
QWidget* DemoPage::Form()
{
    if (m_form)
        return m_form;
    auto* form = new QWidget;
    form->setObjectName(m_title);
    form->resize(600, 330);
    auto* layout = new QFormLayout(form);
    layout->setContentsMargins(12, 12, 12, 12);
    auto* intro = new QLabel(m_withProfile ? QStringLiteral("Cuéntanos quién eres y cómo pueden contactar contigo.")
                                           : QStringLiteral("Repasa lo que has escrito antes de terminar."));
    intro->setWordWrap(true);
    layout->addRow(intro);
    if (m_withProfile) {
        layout->addRow(QStringLiteral("Nombre:"), tagged(new QLineEdit(QStringLiteral("Lucía")), m_helpTopic));
        layout->addRow(QStringLiteral("Apellidos:"), tagged(new QLineEdit(QStringLiteral("Martínez Ortega")), m_helpTopic));
        auto* profile = new QPlainTextEdit;
        profile->setPlainText(QStringLiteral("Responsable de ventas con ocho años de experiencia en el sector editorial."));
        layout->addRow(QStringLiteral("Perfil:"), tagged(profile, m_helpTopic));
        // Kept in a member because the checker must last as long as the box, beyond this call.
        m_profile = std::make_unique<CVRestrictedTextbox>();
        m_profile->Create(profile, nullptr, nullptr);
    } else {
        layout->addRow(QStringLiteral("Correo electrónico:"),
                       tagged(new QLineEdit(QStringLiteral("lucia.martinez@correo.example")), m_helpTopic));
    }
    m_form = form;
    return form;
}

void DemoController::setUp()
{
    // shared_from_this throws unless a shared_ptr already owns the controller, so this work cannot
    // move into the constructor or run on a controller made on the stack.
    m_wizard = std::make_shared<CWizard>();
    m_wizard->Create(GString::rcString(5001), GString::rcString(5003), GString::rcString(5004),
                     GString::rcString(5006), GString::rcString(5002), GString::rcString(2001), QString(), 0,
                     shared_from_this());
    m_help = GHelp::makeSimpleHelp();
    m_help->Create(m_wizard.get());
    GWizardController::addPages(m_wizard, {
                                              pagePair(QStringLiteral("datos"),
                                                       std::make_shared<DemoPage>(QStringLiteral("Datos personales"), 325, true)),
                                              pagePair(QStringLiteral("fin"),
                                                       std::make_shared<DemoPage>(QStringLiteral("Para terminar"), 348, false)),
                                          });
}

void DemoController::startWizard()
{
    m_wizard->Start();
    // Without a form the handle stays 0. winId makes the native window if there is none yet.
    if (QWidget* form = m_wizard->form())
        m_hWnd = qintptr(form->winId());
}

void DemoController::onRequestHelp()
{
    if (m_help)
        m_help->Display();
}

void DemoController::updateHelp(int helpTopic)
{
    if (m_help)
        m_help->showHelp(helpTopic);
}

bool DemoController::OnCancel()
{
    ++cancels;
    m_hWnd = 0;
    // Zap and unload are called on CSimpleHelp, not through the interface, so help of another kind
    // is left as it is.
    if (auto* help = dynamic_cast<CSimpleHelp*>(m_help.get())) {
        help->Zap();
        help->unload();
    }
    return true;
}

void DemoController::onTerminate()
{
    ++terminations;
}

void DemoController::onUpdateTimer()
{
    const int topic = m_wizard ? GWizardController::focusedHelpTopic(*m_wizard) : 0;
    // With no topic to show, the help keeps the last one instead of going blank.
    if (topic > 0)
        updateHelp(topic);
}
