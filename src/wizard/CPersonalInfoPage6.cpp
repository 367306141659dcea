#include "wizard/CPersonalInfoPage6.h"

#include "model/careerdata/CPersonalInfo.h"
#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/CareerLogLayout.h"
#include "controls/GCombo.h"
#include "core/CString.h"
#include "core/CStringList.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "wizard/CPersonalInfoController.h"
#include "wizard/CVRepeatableField.h"
#include "wizard/CVRepeatableFieldNavigator.h"
#include "wizard/CVYearPicker.h"
#include "wizard/GPageWidgets.h"
#include "wizard/GParseAndConfirm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kPersonalInfoPage6Title = 41004;
constexpr int kEventsImage = 138;
constexpr int kReferencesImage = 137;
constexpr int kEventsTopic = 343;
constexpr int kReferencesTopic = 344;
constexpr int kInvolvementList = 2285;
constexpr int kPersonalInfoPage6UpToThePresent = 2201;
constexpr int kPersonalInfoPage6NoYear = 2202;
constexpr int kNameTemplate = 2171;

const GPageWidgets::LetterTable kEventBoxes = {{"a", "txtEventsName"}, {"l", "txtEventsLocation"}};
const GPageWidgets::LetterTable kEventCombos = {{"p", "cboEventsInvolvement"}, {"d", "cboEventsDate"}};
const GPageWidgets::LetterTable kReferenceBoxes = {
    {"c", "txtReferencesCompany"}, {"j", "txtReferencesPosition"}, {"p", "txtReferencesPhone"},
    {"e", "txtReferencesEmail"},   {"d", "txtD"},                  {"n", "txtN"},
    {"a", "txtA"},                 {"s", "txtS"}};

// The boxes of the reference's name parts, in the order the name shows them.
const char* const kNameParts[] = {"txtD", "txtN", "txtA", "txtS"};

} // namespace

CPersonalInfoPage6::CPersonalInfoPage6()
    : CPersonalInfoPage6(QStringLiteral("CPersonalInfoPage6"), true)
{
}

CPersonalInfoPage6::CPersonalInfoPage6(const QString& className, bool withParser)
    : CPersonalInfoSectionsPage(className, kPersonalInfoPage6Title), m_withParser(withParser)
{
}

CPersonalInfoPage6::~CPersonalInfoPage6() = default;

QString CPersonalInfoPage6::composeName(const QString& treatment, const QString& firstName, const QString& surname,
                                        const QString& suffix)
{
    QStringList parts;
    for (const QString& part : {treatment, firstName, surname, suffix})
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    return parts.join(QLatin1Char(' '));
}

QLineEdit* CPersonalInfoPage6::nameBox() const
{
    return form() ? form()->findChild<QLineEdit*>(QStringLiteral("txtReferencesName")) : nullptr;
}

QLineEdit* CPersonalInfoPage6::findBox(const char* name) const
{
    return form() ? form()->findChild<QLineEdit*>(QString::fromLatin1(name)) : nullptr;
}

QString CPersonalInfoPage6::composedName() const
{
    QStringList parts;
    for (const char* name : kNameParts)
        parts << (findBox(name) ? findBox(name)->text() : QString());
    return composeName(parts[0], parts[1], parts[2], parts[3]);
}

void CPersonalInfoPage6::showComposedName(bool asTyped)
{
    QLineEdit* box = nameBox();
    if (!box)
        return;
    m_changeGuard = asTyped;
    box->setText(composedName());
    m_changeGuard = true;
}

void CPersonalInfoPage6::buildForm(QWidget* form)
{
    using namespace GPageWidgets;
    m_nameTyped = false;
    m_changeGuard = true;
    CPageSection& events = addSection(form, "lblEvents", 2087, "imgEvents", kEventsImage);
    QGridLayout* grid = events.grid;
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(4, 1);
    grid->addWidget(label(events.frame, "lblEventsName", 2091), 1, 1);
    grid->addWidget(textBox(events.frame, "txtEventsName"), 1, 2, 1, 3);
    grid->addWidget(label(events.frame, "lblEventsLocation", 2058), 2, 1);
    grid->addWidget(textBox(events.frame, "txtEventsLocation"), 2, 2, 1, 3);
    grid->addWidget(label(events.frame, "lblEventsDate", 2092), 3, 1);
    grid->addWidget(comboBox(events.frame, "cboEventsDate"), 3, 2);
    grid->addWidget(label(events.frame, "lblEventsInvolvement", 2093), 3, 3);
    grid->addWidget(comboBox(events.frame, "cboEventsInvolvement"), 3, 4);
    addNavigatorBar(events, "EventsNav", 4);
    setTagOfChildren(events.frame, kEventsTopic);
    m_events = &events;

    CPageSection& references = addSection(form, "lblReferences", 2079, "imgReferences", kReferencesImage);
    grid = references.grid;
    grid->setColumnStretch(2, 3);
    grid->setColumnStretch(4, 2);
    if (m_withParser) {
        auto* button = new QPushButton(GString::rcString(2517), references.frame);
        button->setObjectName(QStringLiteral("cmdReferencesName"));
        QObject::connect(button, &QPushButton::clicked, button, [this] { parseName(true); });
        grid->addWidget(button, 1, 1);
    } else {
        grid->addWidget(label(references.frame, "lblReferenceName", 2053), 1, 1);
    }
    // Made row by row: Tab goes along each row as the page reads, the phone
    // after the name and the e-mail after the company.
    grid->addWidget(textBox(references.frame, "txtReferencesName"), 1, 2);
    grid->addWidget(label(references.frame, "lblReferencesPhone", 2082), 1, 3);
    QLineEdit* phone = textBox(references.frame, "txtReferencesPhone");
    phone->setAlignment(Qt::AlignRight);
    grid->addWidget(phone, 1, 4);
    grid->addWidget(label(references.frame, "lblReferencesCompany", 2081), 2, 1);
    grid->addWidget(textBox(references.frame, "txtReferencesCompany"), 2, 2);
    grid->addWidget(label(references.frame, "lblReferencesEmail", 2051), 2, 3);
    QLineEdit* email = textBox(references.frame, "txtReferencesEmail");
    QPalette palette = email->palette();
    palette.setColor(QPalette::Text, Qt::blue);
    email->setPalette(palette);
    grid->addWidget(email, 2, 4);
    grid->addWidget(label(references.frame, "lblReferencesPosition", 2073), 3, 1);
    grid->addWidget(textBox(references.frame, "txtReferencesPosition"), 3, 2);
    for (const char* name : kNameParts)
        textBox(references.frame, name)->hide();
    addNavigatorBar(references, "Refsnav", 4);
    setTagOfChildren(references.frame, kReferencesTopic);
    m_references = &references;

    // The involvement proposals and every involvement stored.
    auto* involvement = events.frame->findChild<QComboBox*>(QStringLiteral("cboEventsInvolvement"));
    GCombo::loadComboFromRes(kInvolvementList, involvement);
    const auto c = controller();
    if (const auto db = c && c->careerLog() ? c->careerLog()->DB() : nullptr)
        if (const auto stored = db->getFields(CareerLogTag::Events, CareerLogShelf::Stored, crlfAsStored))
            GCombo::loadSubFieldToCombo(*stored, EventSub::Involvement, involvement);
    GCombo::sortItems(involvement);
    involvement->setEditText(QString());
    fitHeight(form);
}

void CPersonalInfoPage6::loadData()
{
    using namespace GPageWidgets;
    QWidget* events = m_events->frame;
    auto* date = events->findChild<QComboBox*>(QStringLiteral("cboEventsDate"));
    m_yearPicker = std::make_unique<CVYearPicker>();
    m_yearPicker->Create(date, GString::rcString(kPersonalInfoPage6UpToThePresent), GString::rcString(kPersonalInfoPage6NoYear));

    const QMap<QString, QWidget*> eventBoxes = byLetter(events, kEventBoxes);
    bindSection(*m_events, CareerLogTag::Events, eventBoxes, byLetter(events, kEventCombos), 2152, 2421, 2422);
    const auto eventChanged = changeOf(*m_events);
    for (QWidget* box : eventBoxes)
        QObject::connect(qobject_cast<QLineEdit*>(box), &QLineEdit::textChanged, box, eventChanged);
    auto* involvement = events->findChild<QComboBox*>(QStringLiteral("cboEventsInvolvement"));
    for (QComboBox* combo : {date, involvement})
        QObject::connect(combo, &QComboBox::editTextChanged, combo, eventChanged);
    QObject::connect(date, &QComboBox::activated, date, [date, eventChanged] {
        if (!date->currentText().isEmpty())
            eventChanged();
    });
    QObject::connect(involvement, &QComboBox::activated, involvement, [involvement, eventChanged] {
        const QString picked = involvement->currentText();
        if (picked.isEmpty())
            return;
        eventChanged();
        GCombo::addDistinctItem(involvement, picked);
        GCombo::sortItems(involvement);
    });

    bindSection(*m_references, CareerLogTag::References, byLetter(m_references->frame, kReferenceBoxes), {}, 2151,
                2423, 2424);
    const auto field = m_references->navigator->Field();
    QObject::connect(field.get(), &CVRepeatableField::FieldsDisplayed, field.get(), [this] { showComposedName(); });
    QObject::connect(field.get(), &CVRepeatableField::BeforeMakeOcc, field.get(), [this] { beforeMakeReference(); });
    QObject::connect(m_references->navigator.get(), &CVRepeatableFieldNavigator::NewClick,
                     m_references->navigator.get(), [this] {
                         if (QLineEdit* box = nameBox()) {
                             m_changeGuard = false;
                             box->clear();
                             m_changeGuard = true;
                         }
                         m_nameTyped = false;
                     });
    const auto referenceChanged = changeOf(*m_references);
    for (const char* name : {"txtReferencesCompany", "txtReferencesPosition", "txtReferencesPhone", "txtReferencesEmail"})
        QObject::connect(findBox(name), &QLineEdit::textChanged, findBox(name), referenceChanged);
    QLineEdit* name = nameBox();
    QObject::connect(name, &QLineEdit::textChanged, name, [this, referenceChanged] {
        if (!m_changeGuard)
            return;
        m_changeGuard = false;
        referenceChanged();
        m_nameTyped = true;
        m_changeGuard = true;
    });
    onFocusOut(name, [this] { nameLeft(); });
    showComposedName();
}

void CPersonalInfoPage6::save()
{
    saveSections({m_events, m_references});
    CPersonalInfoPageBase::save();
}

void CPersonalInfoPage6::parseName(bool force)
{
    guarded(qPrintable(ClassName()), "parseName", [&] {
        QLineEdit* box = nameBox();
        if (!box)
            return;
        CString working(GString::rcString(kNameTemplate));
        GParseAndConfirm::name(box->text().trimmed(), working, force, form());
        const char* const letters[] = {"d", "n", "a", "s"};
        for (int i = 0; i < 4; ++i)
            if (QLineEdit* hidden = findBox(kNameParts[i]))
                hidden->setText(working.SubField(QString::fromLatin1(letters[i])));
        // The recomposed name is a change of the box as the user's typing is.
        showComposedName(true);
        m_nameTyped = true;
    });
}

void CPersonalInfoPage6::nameLeft()
{
    if (!m_nameTyped)
        return;
    parseName(false);
    m_nameTyped = false;
}

void CPersonalInfoPage6::beforeMakeReference()
{
    if (m_nameTyped)
        parseName(false);
}

CPersonalInfoPage6NoParser::CPersonalInfoPage6NoParser()
    : CPersonalInfoPage6(QStringLiteral("CPersonalInfoPage6NoParser"), false)
{
}

void CPersonalInfoPage6NoParser::takeWholeName()
{
    QLineEdit* box = nameBox();
    if (!box)
        return;
    // An untouched name keeps its parts as they are stored.
    if (box->text().trimmed() == composedName())
        return;
    for (const char* name : kNameParts)
        if (QLineEdit* hidden = findBox(name))
            hidden->setText(qstrcmp(name, "txtN") == 0 ? box->text() : QString());
}

void CPersonalInfoPage6NoParser::nameLeft() { takeWholeName(); }

void CPersonalInfoPage6NoParser::beforeMakeReference() { takeWholeName(); }

void CPersonalInfoPage6NoParser::save()
{
    takeWholeName();
    CPersonalInfoPage6::save();
}
