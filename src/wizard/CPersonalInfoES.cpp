#include "wizard/CPersonalInfoES.h"

#include "model/careerdata/CareerLogLayout.h"
#include "controls/GForms.h"
#include "core/GString.h"
#include "dialogs/GDialogLook.h"
#include "controls/UImageBox.h"
#include "wizard/CFieldBinding.h"
#include "wizard/CPersonalInfoController.h"
#include "wizard/CVRestrictedCombobox.h"
#include "wizard/CVRestrictedTextbox.h"
#include "wizard/GFieldControls.h"
#include "wizard/GIsisRestrictedFields.h"
#include "wizard/ISemanticMistake.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
constexpr int kDateOfBirth = 500;
constexpr int kDrivingLicence = 501;
constexpr int kMarriage = 502;
constexpr int kNationality = 504;
constexpr int kDocument = 505;
constexpr int kSex = 506;
constexpr int kWorkPermit = 507;
constexpr int kOwnCar = 508;
constexpr int kHelpTopic = 327;
constexpr int kNoPermitNeeded = 49800;
constexpr int kNoPhoto = 49801;
// The earliest date of the picker stands for "no date of birth given".
const QDate kNoDate(1900, 1, 1);

QComboBox* listCombo(QWidget* parent, const char* name, int listId)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    combo->addItems(GString::rcString(listId).split(QLatin1Char('#'), Qt::SkipEmptyParts));
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
    return combo;
}

QButtonGroup* options(QWidget* parent, QBoxLayout* layout, const QStringList& captions)
{
    auto* group = new QButtonGroup(parent);
    for (int i = 0; i < captions.size(); ++i) {
        auto* option = new QRadioButton(captions[i], parent);
        group->addButton(option, i);
        layout->addWidget(option);
    }
    layout->addStretch(1);
    return group;
}

// Typing a date into the box that shows "no date": the first digit starts a date
// whose day is selected, so "12031990" reads as 12/03/1990.
class NoDateTyping : public QObject {
public:
    NoDateTyping(QDateEdit* box, QDate noDate) : QObject(box), m_box(box), m_noDate(noDate)
    {
        box->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_box && event->type() == QEvent::KeyPress && m_box->date() == m_noDate) {
            const QString text = static_cast<QKeyEvent*>(event)->text();
            if (!text.isEmpty() && text.at(0).isDigit()) {
                m_box->setDate(QDate(2000, 1, 1));
                m_box->setSelectedSection(QDateTimeEdit::DaySection);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QDateEdit* m_box;
    QDate m_noDate;
};

void check(QButtonGroup* group, int id)
{
    if (auto* option = group->button(id))
        option->setChecked(true);
}
} // namespace

CPersonalInfoES::CPersonalInfoES() : CPersonalInfoPageBase(QStringLiteral("CPersonalInfoES"), 48600) {}
CPersonalInfoES::~CPersonalInfoES() = default;

QWidget* CPersonalInfoES::caption(QWidget* form, int pictureId, const QString& text)
{
    auto* holder = new QWidget(form);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    if (pictureId > 0) {
        UImageBox* picture = addPicture(holder, pictureId);
        picture->setFixedSize(24, 24);
        row->addWidget(picture);
    } else {
        row->addSpacing(24 + row->spacing());
    }
    row->addWidget(new QLabel(text, holder), 1);
    return holder;
}

void CPersonalInfoES::buildForm(QWidget* form)
{
    form->setFont(GDialogLook::font(QStringLiteral("Verdana"), 8.25));
    auto* columns = new QHBoxLayout(form);
    columns->setContentsMargins(16, 12, 16, 12);
    auto* rows = new QFormLayout;
    rows->setLabelAlignment(Qt::AlignLeft);
    rows->setVerticalSpacing(8);
    columns->addLayout(rows, 3);

    m_date = new QDateEdit(form);
    m_date->setObjectName(QStringLiteral("dtDateOfBirth"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_date->setMinimumDate(kNoDate);
    m_date->setSpecialValueText(QStringLiteral(" "));
    m_date->setDate(kNoDate);
    new NoDateTyping(m_date, kNoDate);
    rows->addRow(caption(form, 191, GString::rcString(3006)), m_date);

    auto* sexRow = new QHBoxLayout;
    const QStringList sexes = GString::rcString(3002).split(QLatin1Char('#'));
    m_sex = options(form, sexRow, {sexes.value(0), sexes.value(sexes.size() - 1)});
    rows->addRow(caption(form, 197, GString::rcString(3001)), sexRow);

    auto* docRow = new QHBoxLayout;
    m_docType = listCombo(form, "cboDocumentType", 3008);
    m_docNumber = new QLineEdit(form);
    m_docNumber->setObjectName(QStringLiteral("txtDocumentNumber"));
    docRow->addWidget(m_docType, 1);
    docRow->addWidget(new QLabel(GString::rcString(3013), form));
    docRow->addWidget(m_docNumber, 2);
    rows->addRow(caption(form, 193, GString::rcString(3007)), docRow);

    m_nationality = listCombo(form, "cboNationality", 3015);
    rows->addRow(caption(form, 179, GString::rcString(3011)), m_nationality);

    auto* permitHolder = new QWidget(form);
    auto* permitColumn = new QVBoxLayout(permitHolder);
    permitColumn->setContentsMargins(0, 0, 0, 0);
    m_permitFrame = new QGroupBox(permitHolder);
    m_permitFrame->setObjectName(QStringLiteral("fraGreenCard"));
    auto* permitRow = new QHBoxLayout(m_permitFrame);
    m_permit = options(m_permitFrame, permitRow,
                       {GString::rcString(5007), GString::rcString(5008), GString::rcString(3020)});
    m_permitFrame->setFlat(true);
    permitColumn->addWidget(m_permitFrame);
    m_permitNote = new QLabel(GString::rcString(kNoPermitNeeded), permitHolder);
    m_permitNote->setObjectName(QStringLiteral("lblNoPermitNeeded"));
    m_permitNote->setWordWrap(true);
    m_permitNote->hide();
    permitColumn->addWidget(m_permitNote);
    rows->addRow(caption(form, 0, GString::rcString(3012)), permitHolder);

    m_marriage = new QComboBox(form);
    m_marriage->setObjectName(QStringLiteral("cboMarriage"));
    m_marriage->setEditable(true);
    rows->addRow(caption(form, 175, GString::rcString(3003)), m_marriage);

    m_licence = listCombo(form, "cboDrivingLicense", 3014);
    rows->addRow(caption(form, 176, GString::rcString(3000)), m_licence);

    auto* carFrame = new QGroupBox(form);
    carFrame->setFlat(true);
    carFrame->setObjectName(QStringLiteral("fraOwnCar"));
    auto* carRow = new QHBoxLayout(carFrame);
    m_ownCar = options(carFrame, carRow, {GString::rcString(5007), GString::rcString(5008)});
    rows->addRow(caption(form, 171, GString::rcString(3016)), carFrame);

    auto* photo = new QVBoxLayout;
    columns->addLayout(photo, 1);
    photo->addWidget(new QLabel(GString::rcString(3009), form));
    auto* picture = new QLabel(form);
    picture->setObjectName(QStringLiteral("picPicture"));
    picture->setFrameShape(QFrame::StyledPanel);
    picture->setMinimumSize(110, 140);
    photo->addWidget(picture);
    auto* choose = new QPushButton(GString::rcString(3010), form);
    choose->setObjectName(QStringLiteral("cmdSelectPicture"));
    // The photo is not kept in the career log and no design prints one: the page says so.
    choose->setEnabled(false);
    photo->addWidget(choose);
    m_photoNote = new QLabel(GString::rcString(kNoPhoto), form);
    m_photoNote->setObjectName(QStringLiteral("lblNoPhoto"));
    m_photoNote->setWordWrap(true);
    photo->addWidget(m_photoNote);
    photo->addStretch(1);

    for (QWidget* control : form->findChildren<QWidget*>())
        control->setProperty(GForms::kTagProperty, QString::number(kHelpTopic));

    std::shared_ptr<ISemanticMistake> none;
    m_comboWrappers.clear();
    for (QComboBox* combo : {m_marriage, m_licence, m_nationality, m_docType})
        m_comboWrappers.push_back(GIsisFields::makeIsisRestrictedComboBox(combo, none));
    m_numberWrapper = GIsisFields::makeIsisRestrictedTextBox(m_docNumber, none);
    QObject::connect(m_nationality, &QComboBox::editTextChanged, form,
                     [this](const QString& text) { nationalityChanged(text); });

    bindField(kMarriage).bind(QString(), m_marriage);
    bindField(kNationality).bind(QString(), m_nationality);
    bindField(kDocument).bind(QStringLiteral("t"), m_docType).bind(QStringLiteral("n"), m_docNumber);
}

void CPersonalInfoES::nationalityChanged(const QString& text)
{
    // A Spanish national is not asked for a permit; one already stored stays open to
    // change, as the career log shows it.
    const bool asked = !text.toUpper().contains(QStringLiteral("ESPAÑOL")) || m_loadedPermit >= 0;
    m_permitFrame->setEnabled(asked);
    m_permitNote->setVisible(!asked);
}

void CPersonalInfoES::showMaritalForms(bool male)
{
    // The same status in the other sex's form ("Soltero" becomes "Soltera"); a typed one stays.
    const int shownForm = m_marriage->findText(m_marriage->currentText());
    const QString typed = m_marriage->currentText();
    m_marriage->clear();
    m_marriage->addItems(GString::rcString(male ? 3004 : 3005).split(QLatin1Char('#'), Qt::SkipEmptyParts));
    if (shownForm >= 0 && shownForm < m_marriage->count())
        m_marriage->setCurrentIndex(shownForm);
    else
        GFieldControls::setText(m_marriage, typed);
}

void CPersonalInfoES::loadData()
{
    const auto c = controller();
    if (!c)
        return;
    // An option not stored shows none chosen: what the person picks is then saved.
    const QString sex = c->getNonRepField(kSex);
    m_loadedSex = sex.isEmpty() ? -1 : sex == CareerLogBool::True ? 0 : 1;
    check(m_sex, m_loadedSex);
    // The marital-status list in the stored sex's forms.
    const QString stored = c->getNonRepField(kMarriage);
    m_marriage->clear();
    m_marriage->addItems(
        GString::rcString(m_loadedSex == 0 ? 3004 : 3005).split(QLatin1Char('#'), Qt::SkipEmptyParts));
    GFieldControls::setText(m_marriage, stored);
    QObject::connect(m_sex, &QButtonGroup::idClicked, m_marriage, [this](int id) { showMaritalForms(id == 0); });
    GFieldControls::setText(m_licence, c->getNonRepField(kDrivingLicence));

    const QString permit = c->getNonRepField(kWorkPermit).trimmed();
    if (permit.compare(GString::rcString(5007), Qt::CaseInsensitive) == 0)
        m_loadedPermit = 0;
    else if (permit.compare(GString::rcString(5008), Qt::CaseInsensitive) == 0)
        m_loadedPermit = 1;
    else if (permit.compare(GString::rcString(3020), Qt::CaseInsensitive) == 0)
        m_loadedPermit = 2;
    else if (!permit.isEmpty())
        m_loadedPermit = 3;
    else
        m_loadedPermit = -1;
    // A permit of other words (written elsewhere) is shown as it is, as an option of its own.
    if (m_loadedPermit == 3 && !m_storedPermit) {
        m_storedPermit = new QRadioButton(m_permitFrame);
        m_permit->addButton(m_storedPermit, 3);
        static_cast<QBoxLayout*>(m_permitFrame->layout())->insertWidget(3, m_storedPermit);
    }
    if (m_storedPermit) {
        m_storedPermit->setText(m_loadedPermit == 3 ? permit : QString());
        m_storedPermit->setVisible(m_loadedPermit == 3);
    }
    check(m_permit, m_loadedPermit);

    const QDate date = QDate::fromString(c->getNonRepField(kDateOfBirth).trimmed(), QStringLiteral("yyyyMMdd"));
    m_date->setDate(date.isValid() && date > kNoDate ? date : kNoDate);
    nationalityChanged(m_nationality->currentText());
    const QString ownCar = c->getNonRepField(kOwnCar);
    m_loadedOwnCar = ownCar.isEmpty() ? -1 : ownCar == CareerLogBool::True ? 0 : 1;
    check(m_ownCar, m_loadedOwnCar);
}

void CPersonalInfoES::save()
{
    const auto c = controller();
    if (!c)
        return;
    // Only a date the user has given is a date of birth.
    if (m_date->date() > kNoDate) {
        const QString iso = m_date->date().toString(QStringLiteral("yyyyMMdd"));
        if (c->getNonRepField(kDateOfBirth) != iso)
            c->SaveNonRepField(kDateOfBirth, iso);
    }
    // "Ninguno" means no driving licence: the field holds none.
    const QString licence = m_licence->currentText().trimmed();
    const QString none = GString::rcString(3014).section(QLatin1Char('#'), 0, 0);
    const QString storedLicence = c->getNonRepField(kDrivingLicence);
    if (licence == none || licence.isEmpty()) {
        if (!storedLicence.isEmpty())
            c->SaveNonRepField(kDrivingLicence, QString());
    } else if (storedLicence.trimmed() != licence) {
        c->SaveNonRepField(kDrivingLicence, licence);
    }
    CPersonalInfoPageBase::save();
    if (m_ownCar->checkedId() >= 0 && m_ownCar->checkedId() != m_loadedOwnCar)
        c->saveBooleanField(kOwnCar, m_ownCar->checkedId() == 0);
    if (m_sex->checkedId() >= 0 && m_sex->checkedId() != m_loadedSex)
        c->saveBooleanField(kSex, m_sex->checkedId() == 0);
    if (m_permitFrame->isEnabled() && m_permit->checkedId() != m_loadedPermit && m_permit->checkedButton())
        c->SaveNonRepField(kWorkPermit, m_permit->checkedButton()->text());
    m_loadedOwnCar = m_ownCar->checkedId();
    m_loadedSex = m_sex->checkedId();
    m_loadedPermit = m_permit->checkedId();
}
