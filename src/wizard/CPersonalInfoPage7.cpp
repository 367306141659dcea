#include "wizard/CPersonalInfoPage7.h"

#include "model/careerdata/CareerLogLayout.h"
#include "core/CStringList.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "wizard/CMistakeComposite.h"
#include "wizard/CPersonalInfoController.h"
#include "wizard/CVRestrictedTextbox.h"
#include "wizard/GFieldControls.h"
#include "wizard/GIsisRestrictedFields.h"
#include "wizard/GPageWidgets.h"
#include "wizard/GReporter.h"
#include "wizard/GSemanticMistakes.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>

namespace {

using LongTextCheck = GSemanticMistakes::Mistake (*)(const GSemanticMistakes::Help&, bool);

struct PersonalInfoPage7SectionSpec {
    int tag;
    const char* box;
    const char* heading;
    int headingId;
    const char* label;
    const char* image;
    int imageId;
    int helpTopic;
    LongTextCheck longText;
};

// Top to bottom as shown.
const PersonalInfoPage7SectionSpec kSections[] = {
    {CareerLogTag::Activities, "txtActivitiesData", "lblActivities", 2089, "lblActivitiesData", "imgActivities", 139,
     345, &GSemanticMistakes::makeLongActivities},
    {CareerLogTag::Honours, "txtHonorsData", "lblHonors", 2088, "lblHonorsData", "imgHonors", 127, 346,
     &GSemanticMistakes::makeLongHonors},
    {CareerLogTag::InternationalExposure, "txtInternationalExposure", "lblInternationalExposure", 2090,
     "lblInternationalExposureData", "imgInternational", 160, 347, &GSemanticMistakes::makeLongInternationalExposure},
};

// Loaded and saved in this order: international exposure, activities, honours.
const int kStoreOrder[] = {2, 0, 1};

constexpr int kPersonalInfoPage7Title = 41005;
constexpr int kDescription = 2094;

} // namespace

struct CPersonalInfoPage7::Section {
    const PersonalInfoPage7SectionSpec* spec = nullptr;
    CPageSection* frame = nullptr;
    QPlainTextEdit* box = nullptr;
    std::shared_ptr<ISemanticMistake> check;
    std::shared_ptr<CVRestrictedTextbox> wrapper;
};

CPersonalInfoPage7::CPersonalInfoPage7()
    : CPersonalInfoSectionsPage(QStringLiteral("CPersonalInfoPage7"), kPersonalInfoPage7Title)
{
}

CPersonalInfoPage7::~CPersonalInfoPage7() = default;

QStringList CPersonalInfoPage7::occurrencesOf(const QString& text)
{
    QStringList lines;
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\r\n]"))))
        if (!line.trimmed().isEmpty())
            lines << line;
    return lines;
}

void CPersonalInfoPage7::buildForm(QWidget* form)
{
    using namespace GPageWidgets;
    m_sections.clear();
    const auto c = controller();
    const auto help = c ? c->Help() : nullptr;
    for (const PersonalInfoPage7SectionSpec& spec : kSections) {
        auto section = std::make_unique<Section>();
        section->spec = &spec;
        CPageSection& frame = addSection(form, spec.heading, spec.headingId, spec.image, spec.imageId, 1);
        section->frame = &frame;
        frame.grid->setColumnStretch(2, 1);
        frame.grid->addWidget(label(frame.frame, spec.label, kDescription), 1, 1, Qt::AlignTop);
        section->box = new QPlainTextEdit(frame.frame);
        section->box->setObjectName(QString::fromLatin1(spec.box));
        section->box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        section->box->setFixedHeight(62);
        section->box->setTabChangesFocus(true);
        frame.grid->addWidget(section->box, 1, 2);
        setTagOfChildren(frame.frame, spec.helpTopic);

        // Only the first failing check speaks, through the help window.
        auto composite = std::make_shared<CMistakeComposite>();
        composite->Create(GReporter::makeNullReporter(), GReporter::makeNoErrorReporter(help));
        composite->Add(spec.longText(help, true));
        composite->Add(GSemanticMistakes::makeHasPersonalPronouns(help));
        composite->Add(GSemanticMistakes::makeHasBulletLikeChars(help, true));
        composite->Add(GSemanticMistakes::makeMisspelling(help, true));
        section->check = composite;
        section->wrapper = GIsisFields::makeIsisRestrictedTextBox(section->box, section->check);
        QObject::connect(section->box, &QPlainTextEdit::textChanged, section->box,
                         [this, s = section.get()] { sectionChanged(s->frame->picture, s->spec->imageId); });
        m_sections.push_back(std::move(section));
    }
    fitHeight(form);
}

void CPersonalInfoPage7::loadData()
{
    const auto c = controller();
    if (!c)
        return;
    for (int at : kStoreOrder) {
        Section& section = *m_sections[size_t(at)];
        const auto stored = c->getSimpleRepField(section.spec->tag);
        if (stored && stored->Count() > 0)
            GFieldControls::setText(section.box, stored->ConCat(QStringLiteral("\r\n")));
    }
}

void CPersonalInfoPage7::save()
{
    const auto c = controller();
    if (!c)
        return;
    for (int at : kStoreOrder) {
        const Section& section = *m_sections[size_t(at)];
        guarded("CPersonalInfoPage7", "IPersonalInfoPage_saveToShelf", [&] {
            const QStringList lines = occurrencesOf(GFieldControls::text(section.box).trimmed());
            // A field the box shows as stored is left as it is.
            const auto stored = c->getSimpleRepField(section.spec->tag);
            QStringList before;
            for (int i = 1; stored && i <= stored->Count(); ++i)
                before << stored->Item(i);
            if (lines != before)
                c->saveSimpleRepField(lines.join(QStringLiteral("\r\n")), section.spec->tag);
        });
    }
    CPersonalInfoPageBase::save();
}
