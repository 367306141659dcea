// The default edition's career-log selection tree: its nodes and captions over a
// career log, and the entries it ticks by default.
#include "CareerLogFixture.h"

#include "model/careerdata/CPersonalInfo.h"
#include "model/careerdata/IPersonalInfoPicker.h"
#include "model/careerdata/ISelectionTree.h"
#include "shell/CBaseVersion.h"
#include "TestSupport.h"
#include "editions/CVersionTolvanterProES.h"
#include "editions/GEditions.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

class RecordingTree : public ISelectionTree {
public:
    std::vector<Node> nodes;
    bool addNode(const Node& node) override
    {
        nodes.push_back(node);
        return true;
    }
    std::vector<Node> childrenOf(const QString& key) const
    {
        std::vector<Node> out;
        for (const Node& n : nodes)
            if (n.parentKey == key)
                out.push_back(n);
        return out;
    }
    const Node* find(const QString& key) const
    {
        for (const Node& n : nodes)
            if (n.key == key)
                return &n;
        return nullptr;
    }
};

class RecordingPicker : public IPersonalInfoPicker {
public:
    QStringList calls;
    int situation = 0;
    void checkNode(const QString& key, bool) override { calls << key; }
    void checkFirstChildren(const QString& key, int n) override { calls << key + QStringLiteral(" first %1").arg(n); }
    int getJobSearchSituation() override { return situation; }
};

const QString kProfile2 = QStringLiteral("He liderado equipos de hasta treinta personas en tres países.");

QStringList sampleLog()
{
    return {QStringLiteral("10\t^nLucía^aMartínez Ortega"),
            QStringLiteral("20\t^tMóvil^z600 111 222"),
            QStringLiteral("20\t^tFijo^z910 333 444"),
            QStringLiteral("20\t^tTrabajo^z910 555 666"),
            QStringLiteral("50\t^nDirectora comercial con quince años de experiencia."),
            QStringLiteral("50\t^n") + kProfile2,
            QStringLiteral("52\t^aVentas^b2015^fPresente^cEditorial Sur^jDirectora comercial")};
}

} // namespace

TEST(SelectionTree, TheFiveGroupsHangFromABoldExpandedRoot)
{
    RecordingTree tree;
    CBaseVersion().loadFirstLevelGroups(&tree);
    ASSERT_EQ(tree.nodes.size(), 6u);
    const auto& root = tree.nodes[0];
    EXPECT_EQ(root.key, QStringLiteral("root"));
    EXPECT_EQ(root.text, QStringLiteral("Perfil profesional"));
    EXPECT_TRUE(root.bold && root.expanded);
    const QStringList keys = {"personal_data", "education", "skills", "work_history", "additional_info"};
    const QStringList texts = {"Datos Personales", "Formación Académica", "Otras habilidades",
                               "Experiencia Profesional", "Otros"};
    for (int i = 0; i < 5; ++i) {
        const auto& group = tree.nodes[size_t(i) + 1];
        EXPECT_EQ(group.parentKey, QStringLiteral("root")) << i;
        EXPECT_EQ(group.key, keys[i]);
        EXPECT_EQ(group.text, texts[i]);
        EXPECT_EQ(group.image, QStringLiteral("folder_closed"));
        EXPECT_EQ(group.expandedImage, QStringLiteral("folder_open"));
        EXPECT_EQ(group.fieldTag, 0);
    }
}

TEST(SelectionTree, OccurrenceLeavesCarryTheirTagAndCaption)
{
    CareerLogFixture log(sampleLog());
    RecordingTree tree;
    CBaseVersion edition;
    edition.loadPersonalData(&tree, &log.careerLog(), 0);
    edition.loadWorkHistory(&tree, &log.careerLog(), 0);

    // Three phones: one section, three leaves (20, 1..3) captioned by their kind.
    const auto phones = tree.childrenOf(QStringLiteral("phone"));
    ASSERT_EQ(phones.size(), 3u);
    const QStringList kinds = {"Móvil", "Fijo", "Trabajo"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(phones[size_t(i)].fieldTag, 20);
        EXPECT_EQ(phones[size_t(i)].occurrence, i + 1);
        EXPECT_EQ(phones[size_t(i)].text, kinds[i]);
        EXPECT_EQ(phones[size_t(i)].image, QStringLiteral("phone"));
        EXPECT_TRUE(phones[size_t(i)].key.isEmpty());
    }
    ASSERT_TRUE(tree.find(QStringLiteral("phone")));
    EXPECT_EQ(tree.find(QStringLiteral("phone"))->text, QStringLiteral("Teléfono"));

    // The second profile: the literal with its number, 29 characters and "...".
    const auto profiles = tree.childrenOf(QStringLiteral("profile"));
    ASSERT_EQ(profiles.size(), 2u);
    EXPECT_EQ(profiles[1].text, QStringLiteral("Perfil 2: ") + kProfile2.left(29) + QStringLiteral("..."));
    EXPECT_EQ(tree.find(QStringLiteral("profile"))->text, QStringLiteral("Perfil"));

    // Single-field leaves even for empty fields; sections without occurrences have no leaves.
    const QStringList singles = {"name", "address", "email", "url"};
    for (const QString& key : singles) {
        const auto* node = tree.find(key);
        ASSERT_TRUE(node) << key.toStdString();
        EXPECT_EQ(node->parentKey, QStringLiteral("personal_data")) << key.toStdString();
        EXPECT_EQ(node->image, key);
        EXPECT_EQ(node->occurrence, 1) << key.toStdString();
    }
    EXPECT_EQ(tree.find(QStringLiteral("email"))->text, QStringLiteral("Correo electrónico"));
    EXPECT_TRUE(tree.childrenOf(QStringLiteral("references")).empty());
    ASSERT_TRUE(tree.find(QStringLiteral("references")));
    EXPECT_EQ(tree.find(QStringLiteral("references"))->text, QStringLiteral("Referencias"));
    EXPECT_EQ(tree.childrenOf(QStringLiteral("employment_experience")).at(0).text,
              QStringLiteral("Directora comercial"));
}

TEST(SelectionTree, SectionsComeInTheOrderOfEachGroup)
{
    CareerLogFixture log(CareerLogFixture::longCareer());
    RecordingTree tree;
    CBaseVersion edition;
    edition.loadFirstLevelGroups(&tree);
    edition.loadPersonalData(&tree, &log.careerLog(), 0);
    edition.loadEducation(&tree, &log.careerLog(), 0);
    edition.loadSkills(&tree, &log.careerLog(), 0);
    edition.loadWorkHistory(&tree, &log.careerLog(), 0);
    edition.loadAdditionalInfo(&tree, &log.careerLog(), 0);
    struct Case { const char* group; QStringList keys; };
    const Case cases[] = {
        {"personal_data", {"name", "address", "email", "phone", "url"}},
        {"education", {"undergraduated", "college", "courses"}},
        {"skills", {"computer_skills", "languages"}},
        {"work_history", {"profile", "employment_experience", "references", "professional_experience"}},
        {"additional_info", {"events", "honors", "international_exposure", "publications", "activities"}},
    };
    for (const Case& c : cases) {
        QStringList keys;
        for (const auto& n : tree.childrenOf(QString::fromLatin1(c.group)))
            keys << n.key;
        EXPECT_EQ(keys, c.keys) << c.group;
    }
    // Every occurrence leaf of the long career has a caption.
    for (const auto& n : tree.nodes)
        if (n.occurrence > 0)
            EXPECT_FALSE(n.text.trimmed().isEmpty()) << n.fieldTag << ":" << n.occurrence;
}

namespace {
// Every edition there is, the ones with a default selection of their own included.
std::vector<std::pair<const char*, std::shared_ptr<IVersion>>> everyEdition()
{
    std::vector<std::pair<const char*, std::shared_ptr<IVersion>>> editions = {
        {"default", std::make_shared<CBaseVersion>()},
        {"TolvanterESPro", std::make_shared<CVersionTolvanterProES>()},
    };
    for (const char* id : {"ES", "ES-ST", "US", "USDB", "BR", "PelmarES", "DravonetES", "TolvanterESLite"})
        editions.emplace_back(id, GEditions::dispatchVersion(QString::fromLatin1(id)));
    return editions;
}
} // namespace

// Every edition ticks by the job-search situation: a first-job seeker's related
// experience ("professional_experience") goes into the résumé by default.
TEST(SelectionTree, DefaultTicksFollowTheJobSearchSituationInEveryEdition)
{
    const QStringList always = {"personal_data", "college", "skills", "courses", "profile first 1"};
    const QStringList starters = {"professional_experience", "employment_experience", "activities", "honors",
                                  "international_exposure"};
    const QStringList experienced = {"professional_experience", "activities", "international_exposure", "events",
                                     "honors", "employment_experience"};
    const QStringList settled = {"employment_experience", "activities", "international_exposure", "events",
                                 "honors"};
    struct Case { int situation; bool college; QStringList extra; };
    const Case cases[] = {
        {0, false, QStringList{"undergraduated"} + starters},
        {0, true, starters},
        {1, false, QStringList{"undergraduated"} + experienced},
        {4, true, experienced},
        {5, false, QStringList{"undergraduated"} + experienced},
        {6, true, experienced},
        {2, false, settled},
        {3, false, settled},
    };
    TestSupport::ReportRecorder recorder;
    for (const auto& [id, edition] : everyEdition()) {
        ASSERT_TRUE(edition) << id;
        for (const Case& c : cases) {
            QStringList lines = {QStringLiteral("10\t^nAna")};
            if (c.college)
                lines << QStringLiteral("41\t^a2010^bGrado en Derecho");
            CareerLogFixture log(lines);
            RecordingPicker picker;
            picker.situation = c.situation;
            edition->checkDefaultPersonalInfo(&picker, nullptr, &log.careerLog(), 0);
            EXPECT_EQ(picker.calls, always + c.extra)
                << id << ": situation " << c.situation << " college " << c.college;
        }
    }
    EXPECT_TRUE(recorder.reports().empty());
}
