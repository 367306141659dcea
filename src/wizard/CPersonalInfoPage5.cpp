#include "wizard/CPersonalInfoPage5.h"

#include "model/careerdata/CPersonalInfo.h"
#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/CareerLogLayout.h"
#include "controls/GCombo.h"
#include "core/CStringList.h"
#include "core/GString.h"
#include "wizard/CPersonalInfoController.h"
#include "wizard/GPageWidgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A section of an item and its level, each a combo box with its proposals.
struct PairSpec {
    int tag;
    const char* heading;
    int headingId;
    const char* image;
    int imageId;
    int helpTopic;
    const char* nav;
    int singularId;
    int pluralId;
    const char* item;
    int itemListId;
    const char* level;
    int levelListId;
};

const PairSpec kComputerSkills = {CareerLogTag::ComputerSkills, "lblComputerSkills", 2078, "imgComputerSkills", 135,
                                  341, "CompNav", 2417, 2418, "cboComputerSkills", 2287, "cboComputerSkillsLevel", 2283};
const PairSpec kLanguages = {CareerLogTag::Languages, "lblLanguages", 2077, "imgLanguages", 134, 342, "LangNav",
                             2415, 2416, "cboLanguages", 2286, "cboLanguagesLevel", 2284};
constexpr int kPairTemplate = 2112;

// Authors, title and source in rows; ^z has a box nobody sees.
const std::pair<const char*, int> kPublicationRows[] = {
    {"txtPublicationsAuthors", 2083}, {"txtPublicationsTitle", 2084}, {"txtPublicationsSource", 2085}};
const char* const kPublicationLabels[] = {"lblPublicationsAuthors", "lblPublicationsTitle", "lblPublicationsSource"};
const GPageWidgets::LetterTable kPublicationBoxes = {
    {"a", "txtPublicationsAuthors"}, {"s", "txtPublicationsSource"}, {"d", "txtPublicationsTitle"}, {"z", "txtZ"}};
constexpr int kPublicationsTemplate = 2147;

constexpr int kPersonalInfoPage5Title = 41003;
constexpr int kAbstract = 2086;
constexpr int kComboWidth = 227;

} // namespace

CPersonalInfoPage5::CPersonalInfoPage5()
    : CPersonalInfoPage5(QStringLiteral("CPersonalInfoPage5"), true)
{
}

CPersonalInfoPage5::CPersonalInfoPage5(const QString& className, bool withPublications)
    : CPersonalInfoSectionsPage(className, kPersonalInfoPage5Title), m_withPublications(withPublications)
{
}

CPersonalInfoPage5NoPubs::CPersonalInfoPage5NoPubs()
    : CPersonalInfoPage5(QStringLiteral("CPersonalInfoPage5NoPubs"), false)
{
}

void CPersonalInfoPage5::buildForm(QWidget* form)
{
    using namespace GPageWidgets;
    for (const PairSpec* spec : {&kComputerSkills, &kLanguages}) {
        CPageSection& section = addSection(form, spec->heading, spec->headingId, spec->image, spec->imageId, 2);
        // No labels: the left combo names the item, the right one its level.
        auto* pair = new QHBoxLayout;
        pair->setSpacing(12);
        for (const char* name : {spec->item, spec->level}) {
            QComboBox* combo = comboBox(section.frame, name);
            combo->setFixedWidth(kComboWidth);
            pair->addWidget(combo);
        }
        pair->addStretch(1);
        section.grid->addLayout(pair, 1, 1);
        addNavigatorBar(section, spec->nav, 2);
        setTagOfChildren(section.frame, spec->helpTopic);
        (spec == &kComputerSkills ? m_computerSkills : m_languages) = &section;
    }
    if (m_withPublications) {
        CPageSection& section = addSection(form, "lblPublications", 2080, "imgPublications", 136);
        section.grid->setColumnStretch(2, 1);
        for (int row = 0; row < 3; ++row) {
            section.grid->addWidget(label(section.frame, kPublicationLabels[row], kPublicationRows[row].second),
                                    row + 1, 1);
            section.grid->addWidget(textBox(section.frame, kPublicationRows[row].first), row + 1, 2);
        }
        textBox(section.frame, "txtZ")->hide();
        auto* abstract = new QPushButton(GString::rcString(kAbstract), section.frame);
        abstract->setObjectName(QStringLiteral("cmdPublicationsAbstract"));
        abstract->hide();
        // The publications bar's errors go unheard, as they always did.
        addNavigatorBar(section, "PubNav", 4, false);
        setTagOfChildren(section.frame, 349);
        m_publications = &section;
    }
    initCombos(form);
    fitHeight(form);
}

void CPersonalInfoPage5::initCombos(QWidget* form)
{
    const auto c = controller();
    const auto db = c && c->careerLog() ? c->careerLog()->DB() : nullptr;
    for (const PairSpec* spec : {&kLanguages, &kComputerSkills}) {
        auto* item = form->findChild<QComboBox*>(QString::fromLatin1(spec->item));
        auto* level = form->findChild<QComboBox*>(QString::fromLatin1(spec->level));
        GCombo::loadComboFromRes(spec->itemListId, item);
        GCombo::loadComboFromRes(spec->levelListId, level);
        // Then what the career log holds, unless listed exactly as it is.
        if (const auto stored = db ? db->getFields(spec->tag, CareerLogShelf::Stored, crlfAsStored) : nullptr) {
            GCombo::loadSubFieldToCombo(*stored, SkillLevelSub::Skill, item);
            GCombo::loadSubFieldToCombo(*stored, SkillLevelSub::Level, level);
        }
        // The item lists are sorted; the levels keep their order.
        GCombo::sortItems(item);
        item->setEditText(QString());
        level->setEditText(QString());
    }
}

void CPersonalInfoPage5::loadData()
{
    using namespace GPageWidgets;
    for (const auto& [spec, section] : {std::pair{&kLanguages, m_languages}, std::pair{&kComputerSkills, m_computerSkills}}) {
        const QMap<QString, QWidget*> combos = byLetter(section->frame, {{"t", spec->item}, {"z", spec->level}});
        bindSection(*section, spec->tag, {}, combos, kPairTemplate, spec->singularId, spec->pluralId);
        const auto changed = changeOf(*section);
        for (QWidget* control : combos) {
            auto* combo = qobject_cast<QComboBox*>(control);
            const bool isItem = combo->objectName() == QLatin1String(spec->item);
            QObject::connect(combo, &QComboBox::editTextChanged, combo, changed);
            QObject::connect(combo, &QComboBox::activated, combo, [combo, changed] {
                if (!combo->currentText().isEmpty())
                    changed();
            });
            // What the user typed joins the list for as long as the page lives.
            onFocusOut(combo, [combo, isItem, changed] {
                const QString typed = combo->currentText();
                if (isItem && !typed.isEmpty())
                    changed();
                GCombo::addDistinctItem(combo, typed);
                if (isItem)
                    GCombo::sortItems(combo);
            });
        }
    }
    if (m_publications) {
        const QMap<QString, QWidget*> boxes = byLetter(m_publications->frame, kPublicationBoxes);
        bindSection(*m_publications, CareerLogTag::Publications, boxes, {}, kPublicationsTemplate, 2419, 2420);
        const auto changed = changeOf(*m_publications);
        for (const auto& row : kPublicationRows) {
            auto* box = m_publications->frame->findChild<QLineEdit*>(QString::fromLatin1(row.first));
            QObject::connect(box, &QLineEdit::textChanged, box, changed);
        }
    }
}

void CPersonalInfoPage5::save()
{
    saveSections({m_computerSkills, m_languages, m_publications});
    CPersonalInfoPageBase::save();
}
