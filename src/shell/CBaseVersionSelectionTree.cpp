// The default edition's career-log selection tree: its nodes, their caption
// formats and the entries a new dispatch selects by default.
#include "shell/CBaseVersion.h"

#include "model/careerdata/CPersonalInfo.h"
#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/CareerLogLayout.h"
#include "model/careerdata/IPersonalInfoPicker.h"
#include "model/careerdata/ISelectionTree.h"
#include "core/CMap.h"
#include "core/CStringList.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"

namespace {

// The class name and not the name of this source, so failures here are reported under the same
// module as those of the other members.
const char* const kCBaseVersionSelectionTreeModule = "CBaseVersion";
// The picture pair of the root, group and section nodes. Leaves pass a picture of their own and
// leave the open one empty.
const QString kFolderClosed = QStringLiteral("folder_closed");
const QString kFolderOpen = QStringLiteral("folder_open");

struct MapRow {
    int tag;
    int stringId;
};

// Fills a map once: a failure keeps the rows added so far and the map is not filled again.
std::shared_ptr<CMap> captionMap(std::shared_ptr<CMap>& kept, const char* procedure,
                                 std::initializer_list<MapRow> rows, bool quoted)
{
    if (kept)
        return kept;
    // kept refers to the edition's member, so this line stores the map there, and the returned
    // pointer shares it. Whatever a caller adds to the returned map stays for later calls.
    kept = std::make_shared<CMap>();
    guarded(kCBaseVersionSelectionTreeModule, procedure, [&] {
        for (const MapRow& row : rows) {
            const QString text = GString::rcString(row.stringId);
            // Quotes turn a plain text into a literal of the caption format: Phone is kept as
            // 'Phone'. Texts that are formats themselves must come in with quoted false, or they
            // would be shown instead of evaluated.
            kept->Add(row.tag, quoted ? QLatin1Char('\'') + text + QLatin1Char('\'') : text);
        }
    });
    return kept;
}

QString formatOf(const std::shared_ptr<CMap>& map, int tag)
{
    // A missing map or an unlisted tag gives an empty format instead of an error. This also covers
    // rows lost to a failure while the map was being filled.
    return map && map->Exists(tag) ? map->Item(tag).toString() : QString();
}

} // namespace

std::shared_ptr<CMap> CBaseVersion::makeTitleNodes()
{
    return guarded(kCBaseVersionSelectionTreeModule, "IVersion_makeTitleNodes", std::shared_ptr<CMap>(), [&] {
        // Quoting applies to a whole table, so tag 50 has to stay out of these rows and is added
        // below without quotes. Because the map is kept between calls, the Exists test is what
        // stops a second call from adding that tag again.
        auto map = captionMap(m_rTitleNodes, "IVersion_makeTitleNodes",
                              {{20, 2050}, {40, 2055}, {41, 2056}, {42, 2063}, {43, 43700}, {52, 2072}, {60, 2077},
                               {61, 2078}, {54, 2079}, {62, 2080}, {63, 2087}, {67, 2088}, {66, 2089}, {68, 2090}},
                              true);
        // Already a literal of its own.
        if (!map->Exists(50))
            map->Add(50, GString::rcString(9034));
        return map;
    });
}

std::shared_ptr<CMap> CBaseVersion::makeTitleLeafs()
{
    return guarded(kCBaseVersionSelectionTreeModule, "IVersion_makeTitleLeafs", std::shared_ptr<CMap>(), [&] {
        // Left unquoted, since these texts are formats that run over the record. Some may hold the
        // mark that addLeaf replaces with the occurrence number.
        return captionMap(m_rTitleLeafs, "IVersion_makeTitleLeafs",
                          {{14, 9015}, {24, 9016}, {10, 9017}, {20, 9018}, {26, 9019}, {41, 9020}, {42, 9021},
                           {43, 9022}, {40, 9023}, {52, 9024}, {50, 9025}, {54, 9026}, {66, 9027}, {61, 9028},
                           {63, 9029}, {67, 9030}, {68, 9031}, {60, 9032}, {62, 9033}},
                          false);
    });
}

std::shared_ptr<CMap> CBaseVersion::makeContentLeafs()
{
    return guarded(kCBaseVersionSelectionTreeModule, "IVersion_makeContentLeafs", std::shared_ptr<CMap>(), [&] {
        // The tags match those of makeTitleLeafs row for row, with each string id 30 higher: tag
        // 14 has 9015 there and 9045 here.
        return captionMap(m_rContentLeafs, "IVersion_makeContentLeafs",
                          {{14, 9045}, {24, 9046}, {10, 9047}, {20, 9048}, {26, 9049}, {41, 9050}, {42, 9051},
                           {43, 9052}, {40, 9053}, {52, 9054}, {50, 9055}, {54, 9056}, {66, 9057}, {61, 9058},
                           {63, 9059}, {67, 9060}, {68, 9061}, {60, 9062}, {62, 9063}},
                          false);
    });
}

// ---- Node builders: each runs its caption format over the stored record.

void CBaseVersion::AddNode(ISelectionTree* rTree, CPersonalInfo* rCareerLog, int tag, const QString& key,
                           const QString& parent)
{
    guarded(kCBaseVersionSelectionTreeModule, "AddNode", [&] {
        // The class name in the call switches off virtual dispatch, so the caption comes from this
        // class's own table even when a derived edition overrides makeTitleNodes. The leaf
        // builders do the same with makeTitleLeafs.
        const QString text = rCareerLog->DB()->format(formatOf(CBaseVersion::makeTitleNodes(), tag),
                                                      CareerLogShelf::Stored, true, crlfBlank);
        // The two zeros stand where leaves carry their tag and occurrence, so a section node
        // points at no field of the record.
        rTree->addNode({parent, key, text, kFolderClosed, kFolderOpen, 0, 0});
    });
}

void CBaseVersion::addNonRepField(ISelectionTree* rTree, CPersonalInfo* rCareerLog, int tag, const QString& parent,
                                  const QString& image)
{
    guarded(kCBaseVersionSelectionTreeModule, "addNonRepField", [&] {
        const QString text = rCareerLog->DB()->format(formatOf(CBaseVersion::makeTitleLeafs(), tag),
                                                      CareerLogShelf::Stored, false, crlfAsStored);
        // The image name serves as the node's key as well: tag 10 gives a node with key and
        // picture "name", tag 10 and occurrence 1. Two such fields therefore need different
        // images.
        rTree->addNode({parent, image, text, image, QString(), tag, 1});
    });
}

void CBaseVersion::addLeaf(ISelectionTree* rTree, CPersonalInfo* rCareerLog, int tag, int occ, const QString& parent,
                           const QString& image)
{
    guarded(kCBaseVersionSelectionTreeModule, "addLeaf", [&] {
        QString format = formatOf(CBaseVersion::makeTitleLeafs(), tag);
        // Each middle dot in the format becomes the occurrence number, so "x·" gives "x2" for the
        // second one. This has to happen before formatting, while the mark is still part of the
        // format.
        format.replace(QChar(0xB7), QString::number(occ));
        // Without the doubled-punctuation clean-up: the profile caption ends in "...".
        const QString text = rCareerLog->DB()->formatAsIs(format, CareerLogShelf::Stored, true, crlfBlank);
        // Leaves have an empty key and are told apart by tag and occurrence. They cannot be ticked
        // by name, only through their parent.
        rTree->addNode({parent, QString(), text, image, QString(), tag, occ});
    });
}

void CBaseVersion::addSectionWithLeaves(ISelectionTree* rTree, CPersonalInfo* rCareerLog, int tag,
                                        const QString& key, const QString& parent, const QString& leafImage,
                                        int countShelf)
{
    // The section goes in first because its leaves name it as their parent. It is added even when
    // there is nothing to count.
    AddNode(rTree, rCareerLog, tag, key, parent);
    // A failure to count stops the calling loader.
    const int count = rCareerLog->DB()->getFields(tag, countShelf, crlfAsStored)->Count();
    // Occurrences start at 1: a count of 3 adds leaves 1, 2 and 3, and a count of 0 leaves the
    // section without children. countShelf sets only the number of leaves, as addLeaf takes the
    // captions from the stored record.
    for (int occ = 1; occ <= count; ++occ)
        addLeaf(rTree, rCareerLog, tag, occ, key, leafImage);
}

// ---- Loaders

void CBaseVersion::loadFirstLevelGroups(ISelectionTree* rTree)
{
    guarded(kCBaseVersionSelectionTreeModule, "IVersion_loadFirstLevelGroups", [&] {
        // The root comes first, since each group below names it as parent.
        rTree->addNode({QString(), QStringLiteral("root"), GString::rcString(2014), kFolderClosed, kFolderOpen, 0, 0,
                        true, true});
        // The loaders attach their nodes to these keys, so this method has to run before them, and
        // a key renamed here must be renamed there too. checkDefaultSelection also uses
        // "personal_data" and "skills".
        const std::pair<const char*, int> groups[] = {{"personal_data", 2300},
                                                      {"education", 2301},
                                                      {"skills", 2302},
                                                      {"work_history", 2303},
                                                      {"additional_info", 2304}};
        for (const auto& [key, stringId] : groups)
            rTree->addNode({QStringLiteral("root"), QString::fromLatin1(key), GString::rcString(stringId),
                            kFolderClosed, kFolderOpen, 0, 0});
    });
}

void CBaseVersion::loadPersonalData(ISelectionTree* rTree, CPersonalInfo* rCareerLog, qint32)
{
    // The shelf argument is unnamed and ignored: phones are counted on the stored shelf whatever
    // the caller passes. Education, skills and work history do likewise.
    guarded(kCBaseVersionSelectionTreeModule, "IVersion_loadPersonalData", [&] {
        const QString parent = QStringLiteral("personal_data");
        addNonRepField(rTree, rCareerLog, 10, parent, QStringLiteral("name"));
        addNonRepField(rTree, rCareerLog, 14, parent, QStringLiteral("address"));
        addNonRepField(rTree, rCareerLog, 24, parent, QStringLiteral("email"));
        // Phone is the one repeating field of this group, so it gets a section with numbered
        // leaves where the others get a single node.
        addSectionWithLeaves(rTree, rCareerLog, 20, QStringLiteral("phone"), parent, QStringLiteral("phone"),
                             CareerLogShelf::Stored);
        addNonRepField(rTree, rCareerLog, 26, parent, QStringLiteral("url"));
    });
}

void CBaseVersion::loadEducation(ISelectionTree* rTree, CPersonalInfo* rCareerLog, qint32)
{
    guarded(kCBaseVersionSelectionTreeModule, "IVersion_loadEducation", [&] {
        const QString parent = QStringLiteral("education");
        // Key and picture differ in the first two sections. The keys are the names that
        // checkDefaultSelection ticks, so the picture names cannot take their place.
        addSectionWithLeaves(rTree, rCareerLog, 40, QStringLiteral("undergraduated"), parent,
                             QStringLiteral("secondary_education"), CareerLogShelf::Stored);
        addSectionWithLeaves(rTree, rCareerLog, 41, QStringLiteral("college"), parent,
                             QStringLiteral("higher_education"), CareerLogShelf::Stored);
        addSectionWithLeaves(rTree, rCareerLog, 42, QStringLiteral("courses"), parent, QStringLiteral("courses"),
                             CareerLogShelf::Stored);
    });
}

void CBaseVersion::loadSkills(ISelectionTree* rTree, CPersonalInfo* rCareerLog, qint32)
{
    guarded(kCBaseVersionSelectionTreeModule, "IVersion_loadSkills", [&] {
        const QString parent = QStringLiteral("skills");
        // One word serves as both section key and leaf picture, here and in the two loaders that
        // follow.
        for (const auto& [tag, key] : {std::pair{61, "computer_skills"}, std::pair{60, "languages"}})
            addSectionWithLeaves(rTree, rCareerLog, tag, QString::fromLatin1(key), parent, QString::fromLatin1(key),
                                 CareerLogShelf::Stored);
    });
}

void CBaseVersion::loadWorkHistory(ISelectionTree* rTree, CPersonalInfo* rCareerLog, qint32)
{
    guarded(kCBaseVersionSelectionTreeModule, "IVersion_loadWorkHistory", [&] {
        const QString parent = QStringLiteral("work_history");
        // checkDefaultSelection finds the section "profile" by this key in order to tick its first
        // leaf.
        for (const auto& [tag, key] : {std::pair{50, "profile"}, std::pair{52, "employment_experience"},
                                       std::pair{54, "references"}, std::pair{43, "professional_experience"}})
            addSectionWithLeaves(rTree, rCareerLog, tag, QString::fromLatin1(key), parent, QString::fromLatin1(key),
                                 CareerLogShelf::Stored);
    });
}

void CBaseVersion::loadAdditionalInfo(ISelectionTree* rTree, CPersonalInfo* rCareerLog, qint32 eShelf)
{
    guarded(kCBaseVersionSelectionTreeModule, "IVersion_loadAdditionalInfo", [&] {
        const QString parent = QStringLiteral("additional_info");
        // Unlike in the other loaders, the caller's shelf decides how many leaves each section
        // gets.
        for (const auto& [tag, key] : {std::pair{63, "events"}, std::pair{67, "honors"},
                                       std::pair{68, "international_exposure"}, std::pair{62, "publications"},
                                       std::pair{66, "activities"}})
            addSectionWithLeaves(rTree, rCareerLog, tag, QString::fromLatin1(key), parent, QString::fromLatin1(key),
                                 eShelf);
    });
}

// ---- Default selection

void CBaseVersion::checkDefaultPersonalInfo(IPersonalInfoPicker* rSender, ISelectionTree*, CPersonalInfo* rCareerLog,
                                            qint32 eShelf)
{
    // Supplies the guard that the shared static helper lacks. The tree is not used, since all
    // ticking goes through the picker.
    guarded(kCBaseVersionSelectionTreeModule, "IVersion_checkDefaultPersonalInfo",
            [&] { checkDefaultSelection(rSender, rCareerLog, eShelf); });
}

void CBaseVersion::checkDefaultSelection(IPersonalInfoPicker* rSender, CPersonalInfo* rCareerLog, qint32 eShelf)
{
    // Without a picker there is nothing to tick, and the situation could not be asked for below.
    if (!rSender)
        return;
    const auto check = [&](std::initializer_list<const char*> keys) {
        for (const char* key : keys)
            rSender->checkNode(QString::fromLatin1(key), false);
    };
    // Ticked in every situation. "references" and "publications" are named in no list of this
    // method.
    check({"personal_data", "college", "skills", "courses"});
    // Profile leaves have no key of their own, so they are reached through their section, with a
    // count of 1.
    rSender->checkFirstChildren(QStringLiteral("profile"), 1);
    // Lets "undergraduated" stand in for college: it is ticked only when the log holds no college
    // degrees on eShelf. Without a log the question cannot be answered and nothing is ticked.
    const auto undergraduatedWithoutCollege = [&] {
        if (rCareerLog && rCareerLog->IsFieldEmpty(CareerLogTag::CollegeDegrees, eShelf))
            check({"undergraduated"});
    };
    switch (rSender->getJobSearchSituation()) {
    case jssFirstJob:
        undergraduatedWithoutCollege();
        check({"professional_experience", "employment_experience", "activities", "honors", "international_exposure"});
        break;
    case jssShortConsistentExperience:
    case jssErraticUnrelatedJobs:
    case jssPeriodsOfUnemployment:
    case jssUnrelatedExperience:
        // Four situations share this set, which is the first-job set plus "events".
        undergraduatedWithoutCollege();
        check({"professional_experience", "activities", "international_exposure", "events", "honors",
               "employment_experience"});
        break;
    default:
        // Any other situation gets neither "professional_experience" nor the "undergraduated"
        // fallback, even when the log has no college degree.
        check({"employment_experience", "activities", "international_exposure", "events", "honors"});
        break;
    }
}
