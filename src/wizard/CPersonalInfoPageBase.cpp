#include "wizard/CPersonalInfoPageBase.h"

#include "wizard/GFieldControls.h"

#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "controls/CColor.h"
#include "controls/GUnits.h"
#include "controls/UImageBox.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "widgets/syscolors/SysColors.h"
#include "wizard/CFieldBinding.h"
#include "wizard/CPersonalInfoController.h"
#include "wizard/CVRepeatableField.h"
#include "wizard/CVRepeatableFieldNavigator.h"

#include <QWidget>

namespace {
constexpr int kPageWidth = 9165;
constexpr int kPageHeight = 5505;
} // namespace

CPersonalInfoPageBase::CPersonalInfoPageBase(QString className, int titleId)
    : m_className(std::move(className)), m_titleId(titleId)
{
}

CPersonalInfoPageBase::~CPersonalInfoPageBase()
{
    m_repeatables.clear();
    if (m_form && !m_form->parent())
        delete m_form.data();
}

bool CPersonalInfoPageBase::beforePageHide(CWizard*, int to)
{
    saveToShelf();
    // Moving to another page: it is left only once its values are in the file.
    // (Closing writes and asks in the controller.)
    const auto c = controller();
    return to < 1 || !c || c->commitStep();
}

void CPersonalInfoPageBase::Create(const std::shared_ptr<IWizardController>& rController)
{
    guarded(m_className.toLatin1().constData(), "IWizardPage_Create", [&] {
        m_controller = rController;
        onCreate();
    });
}

QString CPersonalInfoPageBase::Title() const
{
    return m_titleId > 0 ? GString::rcString(m_titleId) : QString();
}

std::shared_ptr<CPersonalInfoController> CPersonalInfoPageBase::controller() const
{
    return std::dynamic_pointer_cast<CPersonalInfoController>(m_controller.lock());
}

QColor CPersonalInfoPageBase::backgroundColor()
{
    const auto version = GVersion::Current();
    if (version) {
        if (const auto rgb = SysColors::translateOleColor(quint32(version->WizardBackgroundColor())))
            return CColor::toQColor(*rgb);
    }
    return QColor(Qt::white);
}

QSize CPersonalInfoPageBase::frameSize()
{
    return QSize(GUnits::toPixelsX(kWidePageWidthTwips), GUnits::toPixelsY(kPageHeight));
}

QWidget* CPersonalInfoPageBase::Form()
{
    if (m_form)
        return m_form;
    // A page kept by the edition serves several runs: each gets a new form.
    m_repeatables.clear();
    m_bindings.clear();
    auto* form = new QWidget;
    m_form = form;
    form->setObjectName(m_className);
    form->resize(GUnits::toPixelsX(kPageWidth), GUnits::toPixelsY(kPageHeight));
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, backgroundColor());
    form->setPalette(palette);
    form->setAutoFillBackground(true);
    const QByteArray module = (m_className + QStringLiteral(".frm")).toLatin1();
    guarded(module.constData(), "Form_Load", [&] {
        buildForm(form);
        if (const auto c = controller())
            for (const auto& binding : m_bindings)
                binding->load(*c);
        loadData();
    });
    return m_form;
}

void CPersonalInfoPageBase::saveToShelf()
{
    guarded(m_className.toLatin1().constData(), "IPersonalInfoPage_saveToShelf", [&] {
        // A page never shown has nothing to write.
        if (m_form)
            save();
    });
}

void CPersonalInfoPageBase::save()
{
    for (const auto& navigator : m_repeatables) {
        if (const auto field = navigator->Field()) {
            field->UpdateContents();
            field->saveToShelf();
        }
    }
    if (const auto c = controller())
        for (const auto& binding : m_bindings)
            binding->save(*c);
}

bool CPersonalInfoPageBase::focusField(int tag) const
{
    for (const auto& navigator : m_repeatables) {
        const auto field = navigator ? navigator->Field() : nullptr;
        if (field && field->Tag() == tag && GFieldControls::focusFirst(field->controls()))
            return true;
    }
    for (const auto& binding : m_bindings)
        if (binding->Tag() == tag && GFieldControls::focusFirst(binding->controls()))
            return true;
    return false;
}

CFieldBinding& CPersonalInfoPageBase::bindField(int tag)
{
    m_bindings.push_back(std::make_unique<CFieldBinding>(tag));
    return *m_bindings.back();
}

std::shared_ptr<CVRepeatableFieldNavigator> CPersonalInfoPageBase::bindRepeatable(
    int tag, const QMap<QString, QWidget*>& textboxes, const QMap<QString, QWidget*>& comboboxes,
    const QString& emptyOccurrence, RepeatableNavX* bar, const QString& singular, const QString& plural,
    std::shared_ptr<IFieldSanitizer> sanitizer)
{
    const auto c = controller();
    auto field = std::make_shared<CVRepeatableField>();
    field->Create(textboxes, comboboxes, emptyOccurrence, c ? c->careerLog() : nullptr, tag, std::move(sanitizer));
    auto navigator = std::make_shared<CVRepeatableFieldNavigator>();
    navigator->Create(bar, field, singular, plural);
    m_repeatables.push_back(navigator);
    return navigator;
}

UImageBox* CPersonalInfoPageBase::addPicture(QWidget* parent, int resId)
{
    auto* picture = new UImageBox(parent);
    picture->forceBackColorTo(CColor::fromQColor(backgroundColor()));
    picture->loadImageFromRes(resId);
    return picture;
}

void CPersonalInfoPageBase::sectionChanged(UImageBox* picture, int resId)
{
    if (const auto c = controller())
        c->ActivatePictureBox(picture, resId);
}

void CPersonalInfoPageBase::repeatableChanged(const std::shared_ptr<CVRepeatableFieldNavigator>& navigator,
                                              UImageBox* picture, int resId)
{
    if (navigator && navigator->Field() && navigator->Field()->Displaying()) {
        sectionChanged(picture, resId);
        return;
    }
    if (const auto c = controller())
        c->processChange(navigator.get(), picture, resId);
}
