// The runtime fields that document output reads on the working shelf: sorted
// education, experience sorted and grouped by skill heading, the achievements,
// the short skill list, the miscellany and the headings and labels of the
// string table. Everything reaches the shelf in one record update.

#include "model/careerdata/CVelmIsisDB.h"

#include "model/careerdata/CJobDateComparer.h"
#include "model/careerdata/CareerLogLayout.h"
#include "core/CException.h"
#include "core/CIsisStringCompare.h"
#include "core/CString.h"
#include "core/CStringList.h"
#include "core/ErrorGuard.h"
#include "core/GHighOrder.h"
#include "core/GMath.h"
#include "core/GString.h"
#include "core/GStringList.h"
#include "platform/isis/IsisLib.h"
#include "model/careerdata/GModelHost.h"

#include <QDate>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

using List = std::shared_ptr<CStringList>;
// No groups stands for a failed step.
using Groups = std::optional<std::vector<List>>;

constexpr int Shelf = CareerLogShelf::Working;
// The size of every read, as for the other reads of the career log.
constexpr int ReadBufferSize = 0x400000;

// Runtime tags.
constexpr int RelatedGrouped = 2000;
constexpr int WorkGrouped = 2001;
constexpr int RelatedByDate = 2002;
constexpr int WorkByDate = 2003;
constexpr int Achievements = 2004;
constexpr int AllExperience = 2005;
// 2006, 2007 and 2010 repeat 2000, 2001 and 2005 without the achievement subfields.
constexpr int RelatedGroupedPlain = 2006;
constexpr int WorkGroupedPlain = 2007;
constexpr int ShortSkills = 2008;
constexpr int AllExperiencePlain = 2010;
constexpr int Miscellany = 2011;
constexpr int ClickToEdit = 2015;
constexpr int ProfileHeading = 1004;
constexpr int ContactHeading = 1045;
constexpr int MaleLabel = 1041;
constexpr int FemaleLabel = 1042;

// The literal fields after 1004, in the order they are written, with their string ids.
struct Literal {
    int tag;
    int stringId;
};
// 1004 is not in the table because its string depends on the number of profiles, and 1041 and 1042
// because they come from a list resource. Tags 1000 and 1045 take the same string, 2300.
constexpr Literal literals[] = {
    {1000, 2300}, {1001, 2301}, {1002, 2063}, {1003, 2064}, {1005, 2072}, {1006, 2302},
    {1007, 2080}, {1008, 2087}, {1009, 2079}, {1010, 2088}, {1011, 2089}, {1012, 2090},
    {1013, 2060}, {1014, 2062}, {1015, 2061}, {1016, 2067}, {1017, 2068}, {1023, 9170},
    {1024, 9171}, {1025, 9172}, {1026, 9173}, {1027, 9174}, {1028, 9175}, {1029, 9176},
    {1030, 2077}, {1031, 2078}, {1032, 3006}, {1033, 3000}, {1034, 3003}, {1036, 3011},
    {1037, 3007}, {1038, 3001}, {1039, 3012}, {1040, 3016}, {ClickToEdit, 9864},
    {ContactHeading, 2300},
};
constexpr int ProfileSingular = 2071;
constexpr int ProfilePlural = 2505;
constexpr int SexList = 3002;
constexpr int EditionIdString = 20000;
// The limit itself passes: a grade of 60 is shown, one of 59.5 is not.
constexpr int LowGradeLimit = 60;

using CVelmIsisDBErrors::raiseLibrary;

// A builder that failed left no object behind; using it fails in turn.
[[noreturn]] void raiseNotSet()
{
    raiseError(91, QStringLiteral("CVelmIsisDB"), QStringLiteral("Object variable not set"));
}

// Turns a missing list into a raised error, so that the builder around it stops and its guarded
// gives the fallback.
void requireList(const List& list)
{
    if (!list)
        raiseNotSet();
}

QString asDump(const CStringList& list, int tag)
{
    return list.AsIsisRecUpdateFormat(tag, true);
}

QString literalLine(int tag, const QString& text)
{
    CStringList one;
    one.AddTail(text);
    return asDump(one, tag);
}

QString addLiterals(CVelmIsisDB& db)
{
    // None or one profile gives the singular heading, two or more the plural. A failed count comes
    // back as 0 and so gives the singular.
    return guarded("CVelmIsisDB", "addLiterals", QString(), [&] {
        const int profiles = db.getNumOccs(CareerLogTag::Profile, Shelf);
        QString text = literalLine(ProfileHeading,
                                   GString::rcString(profiles < 2 ? ProfileSingular : ProfilePlural));
        for (const Literal& literal : literals)
            text += literalLine(literal.tag, GString::rcString(literal.stringId));
        // The labels sit in a list resource whose items count from 1: the first is written as the
        // male label, the second as the female one.
        const List sexes = GStringList::loadStringListFromRes(SexList);
        requireList(sexes);
        text += literalLine(MaleLabel, sexes->Item(1));
        text += literalLine(FemaleLabel, sexes->Item(2));
        text += literalLine(CareerLogRuntime::EditionId, GString::rcString(EditionIdString));
        return text;
    });
}

// Takes the text as stored, escapes included. Each call builds a new list, so callers may sort,
// extend or change it without touching the shelf. getRawFields has no guard of its own, so a
// library failure in it reaches the guarded of the builder, or that of addRuntimeFields.
List rawFields(CVelmIsisDB& db, int tag)
{
    const List list = db.getRawFields(tag, Shelf);
    requireList(list);
    return list;
}

// The occurrences of a field sorted by one subfield, written under another tag.
QString sortedBy(CVelmIsisDB& db, int tag, const QString& letter, bool fReversed, int asTag)
{
    const List list = rawFields(db, tag);
    list->SortBySubField(letter, fReversed);
    return asDump(*list, asTag);
}

// Degrees with a grade below 60 % show neither grade nor scale.
QString hideLowGrades(CVelmIsisDB& db)
{
    return guarded("CVelmIsisDB", "hideLowGrades", QString(), [&] {
        const List degrees = rawFields(db, CareerLogTag::CollegeDegrees);
        CStringList kept;
        CString degree;
        for (const QString& text : degrees->NewEnum()) {
            degree.setText(text);
            // A degree without the percentage subfield keeps what it shows: the test for its
            // presence comes first, so a missing value is not compared with the limit.
            if (degree.hasSubfield(DegreeSub::GradePercentage)
                && GMath::toDouble(degree.SubField(DegreeSub::GradePercentage)) < LowGradeLimit) {
                degree.setSubField(DegreeSub::Grade, QString());
                degree.setSubField(DegreeSub::GradeScaleTop, QString());
            }
            kept.AddTail(degree.Text());
        }
        kept.SortBySubField(DegreeSub::Year, true);
        return asDump(kept, CareerLogTag::CollegeDegrees);
    });
}

// Both end letters are included: 'a' to 'c' removes a, b and c. The changed text is written back
// to its own position, so the list keeps its length and order.
void removeSubFields(CStringList& list, char first, char last)
{
    guarded("CVelmIsisDB", "removeSubFields", [&] {
        CString occurrence;
        for (int i = 1; i <= list.Count(); ++i) {
            occurrence.setText(list.Item(i));
            for (char letter = first; letter <= last; ++letter)
                occurrence.removeSubField(QString(QLatin1Char(letter)));
            list.setItem(i, occurrence.Text());
        }
    });
}

void removeAchievements(CStringList& list)
{
    guarded("CVelmIsisDB", "removeAchievements",
            [&] { removeSubFields(list, AchievementSub::First, AchievementSub::Last); });
}

// Sorts by the grouping subfield, ascending without regard to letter case;
// values that differ only in letter case are kept apart (ordered by code), so
// that each heading's occurrences lie together and the order never varies.
void sortForGrouping(CStringList& list, const QString& groupBy)
{
    CIsisStringCompare byHeading(groupBy);
    std::vector<std::pair<QString, QString>> items; // heading, occurrence
    CString occurrence;
    for (const QString& text : list.NewEnum()) {
        occurrence.setText(text);
        items.emplace_back(occurrence.SubField(groupBy), text);
    }
    std::stable_sort(items.begin(), items.end(), [&](const auto& a, const auto& b) {
        // "Sales" and "sales" compare equal here, and the plain comparison then puts "Sales"
        // first. Without it "Sales", "sales", "Sales" would stay in that order and makeGroups
        // would cut three groups instead of two. The sort is stable, so occurrences with exactly
        // the same heading keep their order.
        const int order = byHeading.comp(a.second, b.second);
        return order != 0 ? order < 0 : a.first < b.first;
    });
    list.Clear();
    for (const auto& item : items)
        list.AddTail(item.second);
}

// The sorted occurrences cut into runs of exactly equal grouping values.
Groups makeGroups(const CStringList& sorted, const QString& groupBy)
{
    return guarded("CVelmIsisDB", "makeGroups", Groups(), [&] {
        std::vector<List> groups;
        QString current;
        CString occurrence;
        for (const QString& text : sorted.NewEnum()) {
            occurrence.setText(text);
            const QString value = occurrence.SubField(groupBy);
            // Each value is compared only with the one before it, so the input must be sorted: A,
            // A, B gives two groups, but A, B, A would give three. The test for no groups is
            // needed because an empty first heading equals the initial `current`, and back() would
            // then be called on an empty vector.
            if (groups.empty() || value != current) {
                groups.push_back(std::make_shared<CStringList>());
                current = value;
            }
            groups.back()->AddTail(text);
        }
        return Groups(std::move(groups));
    });
}

// Orders the groups by their latest compareBy value: latest first unless reversed.
Groups SortGroups(const std::vector<List>& groups, const QString& compareBy, bool groupsReversed)
{
    return guarded("CVelmIsisDB", "SortGroups", Groups(), [&] {
        QVariantList items;
        for (const List& group : groups)
            items.append(GVariant::fromObject(group));
        const QVariantList sorted = GHighOrder::sortCollection(
            items, std::make_shared<CJobDateComparer>(compareBy), groupsReversed);
        std::vector<List> out;
        for (const QVariant& item : sorted)
            out.push_back(GVariant::toObject<CStringList>(item));
        return Groups(std::move(out));
    });
}

// Within a group every occurrence after the first loses its heading, so each
// group shows it once.
bool groupOccsBySubField(CStringList& group, const QString& groupBy)
{
    return guarded("CVelmIsisDB", "groupOccsBySubField", false, [&] {
        CString occurrence;
        // Reads the first item at once, so the group must not be empty; makeGroups opens a group
        // only to put an occurrence into it.
        occurrence.setText(group.Item(1));
        QString previous = occurrence.SubField(groupBy);
        for (int i = 2; i <= group.Count(); ++i) {
            occurrence.setText(group.Item(i));
            // The heading is read before it is removed and then kept in `previous`: of three
            // occurrences under "Sales" the second and third both lose it. Comparing with the
            // shortened text would leave it on the third.
            const QString value = occurrence.SubField(groupBy);
            if (value == previous) {
                occurrence.removeSubField(groupBy);
                group.setItem(i, occurrence.Text());
            }
            previous = value;
        }
        return true;
    });
}

// Sorts `list` by groupBy in place and gives a new list of its groups, each
// sorted by innerBy latest first. No list after a failure.
List makeGroupedFields(const List& list, const QString& groupBy, const QString& innerBy,
                       bool sortGroups, bool groupsReversed, const QString& compareBy)
{
    return guarded("CVelmIsisDB", "makeGroupedFields", List(), [&] {
        requireList(list);
        if (list->IsEmpty())
            return list;
        sortForGrouping(*list, groupBy);
        Groups groups = makeGroups(*list, groupBy);
        // Without this step the groups stay in ascending order of their headings.
        if (groups && sortGroups)
            groups = SortGroups(*groups, compareBy, groupsReversed);
        if (!groups)
            raiseNotSet();
        const auto result = std::make_shared<CStringList>();
        for (const List& group : *groups) {
            requireList(group);
            // The inner sort must come before the repeated headings are dropped, or the one that
            // remains could end up in the middle of its group.
            group->SortBySubField(innerBy, true);
            if (!groupOccsBySubField(*group, groupBy))
                raiseNotSet();
            result->nAppend(*group);
        }
        return result;
    });
}

// 2005 and 2010: related experience recast in the layout of work experience,
// then work experience, grouped as work experience is.
QString makeExperience(CVelmIsisDB& db)
{
    return guarded("CVelmIsisDB", "makeExperience", QString(), [&] {
        const List all = std::make_shared<CStringList>();
        CString occurrence;
        for (const QString& text : rawFields(db, CareerLogTag::RelatedExperience)->NewEnum()) {
            occurrence.setText(text);
            // The end date is repeated under the letter that work experience uses, so both kinds
            // can be sorted by JobSub::To.
            occurrence.append(QStringLiteral("^") + JobSub::To
                              + occurrence.SubField(RelatedExperienceSub::To));
            // Copied before the old subfield is removed, or the text would be lost.
            occurrence.setSubField(JobSub::Duties, occurrence.SubField(RelatedExperienceSub::Duties));
            occurrence.removeSubField(RelatedExperienceSub::Duties);
            all->AddTail(occurrence.Text());
        }
        all->nAppend(*rawFields(db, CareerLogTag::ProfessionalExperience));

        // The work-experience settings govern the joined list; those for related experience have
        // no part here.
        const bool sortGroups = GModelHost::settings().SortWorkExperience();
        const bool reversed = GModelHost::settings().SortWorkExperienceReversed();
        const QString compareBy = GModelHost::settings().SortWorkExperienceBy();
        const List grouped = makeGroupedFields(all, JobSub::SkillHeading, JobSub::To, sortGroups,
                                               reversed, compareBy);
        requireList(grouped);
        QString text = asDump(*grouped, AllExperience);
        // `all` can be grouped a second time because makeGroupedFields drops repeated headings
        // only in its own group lists: `all` was reordered but still has its headings. The
        // achievements are taken out only now, after the full version has become text.
        removeAchievements(*all);
        const List plain = makeGroupedFields(all, JobSub::SkillHeading, JobSub::To, sortGroups,
                                             reversed, compareBy);
        requireList(plain);
        return text + asDump(*plain, AllExperiencePlain);
    });
}

// Languages and computer skills together, only while both lists are short.
QString makeSkillsField(CVelmIsisDB& db)
{
    return guarded("CVelmIsisDB", "makeSkillsField", QString(), [&] {
        const List languages = rawFields(db, CareerLogTag::Languages);
        const List skills = rawFields(db, CareerLogTag::ComputerSkills);
        // Three entries in either list suppress the field, so 2008 holds at most 2 + 2 = 4
        // entries. Empty occurrences do not count, since rawFields leaves them out.
        if (languages->Count() >= 3 || skills->Count() >= 3)
            return QString();
        languages->nAppend(*skills);
        return asDump(*languages, ShortSkills);
    });
}

void addAchievements(const CStringList& from, CStringList& to)
{
    guarded("CVelmIsisDB", "addAchievements", [&] {
        CString occurrence;
        for (const QString& text : from.NewEnum()) {
            occurrence.setText(text);
            // Each filled letter becomes an item of its own: an occurrence with two achievements
            // adds two, in letter order, and one with none adds nothing.
            for (char letter = AchievementSub::First; letter <= AchievementSub::Last; ++letter) {
                const QString value = occurrence.SubField(QString(QLatin1Char(letter)));
                if (!value.isEmpty())
                    to.AddTail(value);
            }
        }
    });
}

QString makeSelectedAchievements(CVelmIsisDB& db)
{
    return guarded("CVelmIsisDB", "makeSelectedAchievements", QString(), [&] {
        // Work experience comes first, then related experience; no sort follows, so the shelf's
        // order is kept within each.
        const List experience = rawFields(db, CareerLogTag::ProfessionalExperience);
        experience->nAppend(*rawFields(db, CareerLogTag::RelatedExperience));
        CStringList achievements;
        addAchievements(*experience, achievements);
        return asDump(achievements, Achievements);
    });
}

QString makeMisc(CVelmIsisDB& db)
{
    return guarded("CVelmIsisDB", "makeMisc", QString(), [&] {
        // The three fields are joined before the sort, so activities, honours and international
        // exposure do not stay in separate blocks.
        const List misc = rawFields(db, CareerLogTag::Activities);
        misc->nAppend(*rawFields(db, CareerLogTag::Honours));
        misc->nAppend(*rawFields(db, CareerLogTag::InternationalExposure));
        // From last to first, as the documents have always shown them.
        misc->Sort(false);
        return asDump(*misc, Miscellany);
    });
}

} // namespace

// Collects the whole output as text before changing the shelf, because the degrees and courses
// read for it are deleted further down. A missing experience list raises an error and ends the
// method while the shelf is still as it was.
void CVelmIsisDB::addRuntimeFields(bool fHideLowGrades)
{
    guarded("CVelmIsisDB", "addRuntimeFields", [&] {
        using namespace CareerLogTag;
        // One setting orders both fields sorted by date, 2002 and 2003; the grouped ones have
        // settings of their own.
        const bool chrono = GModelHost::settings().ChronoReversed();
        QString runtime = addLiterals(*this);
        runtime += sortedBy(*this, RelatedExperience, RelatedExperienceSub::To, chrono, RelatedByDate);
        runtime += sortedBy(*this, ProfessionalExperience, JobSub::To, chrono, WorkByDate);
        // Degrees, courses: latest year first.
        runtime += fHideLowGrades ? hideLowGrades(*this)
                                  : sortedBy(*this, CollegeDegrees, DegreeSub::Year, true, CollegeDegrees);
        runtime += sortedBy(*this, UndergraduateDegrees, DegreeSub::Year, true, UndergraduateDegrees);
        runtime += sortedBy(*this, Courses, CourseSub::Year, true, Courses);

        const List related = makeGroupedFields(
            rawFields(*this, RelatedExperience), RelatedExperienceSub::SkillHeading,
            RelatedExperienceSub::To, GModelHost::settings().SortRelatedExperience(),
            GModelHost::settings().SortRelatedExperienceReversed(), GModelHost::settings().SortRelatedExperienceBy());
        requireList(related);
        runtime += asDump(*related, RelatedGrouped);
        // The grouped list is reused for the plain field. Its text with achievements is already in
        // `runtime`, so cutting them from the list does not affect 2000.
        removeAchievements(*related);
        runtime += asDump(*related, RelatedGroupedPlain);

        const List work = makeGroupedFields(
            rawFields(*this, ProfessionalExperience), JobSub::SkillHeading, JobSub::To,
            GModelHost::settings().SortWorkExperience(), GModelHost::settings().SortWorkExperienceReversed(),
            GModelHost::settings().SortWorkExperienceBy());
        requireList(work);
        runtime += asDump(*work, WorkGrouped);
        removeAchievements(*work);
        runtime += asDump(*work, WorkGroupedPlain);

        runtime += makeExperience(*this);
        runtime += makeSkillsField(*this);
        runtime += makeSelectedAchievements(*this);
        runtime += makeMisc(*this);

        // The sorted copies above replace the originals.
        zapField(CollegeDegrees, Shelf);
        // Left in place, the originals would be dumped below and sent along with the sorted copies
        // under the same tags. zapField also sets m_changed through addToShelf, which the direct
        // call of IsisRecUpdate does not do.
        zapField(UndergraduateDegrees, Shelf);
        zapField(Courses, Shelf);

        QString buffer;
        const int length = IsisRecDump(hSpace(), Shelf, buffer, ReadBufferSize);
        if (length < 0)
            raiseLibrary("IsisRecDump", length);
        // The update text is the shelf's remaining fields in dump form followed by the new ones,
        // so what the shelf already held goes in again together with the runtime fields.
        const int result = IsisRecUpdate(hSpace(), Shelf, buffer.left(length) + runtime);
        if (result != 0)
            raiseLibrary("IsisRecUpdate", result);
    });
}

bool CVelmIsisDB::IsRecent(const QString& text)
{
    return guarded("CVelmIsisDB", "IsRecent", false, [&] {
        // In 2024 the text "2020" gives 4 and is recent, while "2019" gives 5 and is not. A future
        // year gives a negative number and counts as recent; text that is not a number does not.
        return GMath::readsAsNumber(text) && QDate::currentDate().year() - GMath::toDouble(text) <= 4;
    });
}

void CVelmIsisDB::addHideDateFlag(CStringList& list, const QString& letter)
{
    guarded("CVelmIsisDB", "addHideDateFlag", [&] {
        CString occurrence;
        for (int i = 1; i <= list.Count(); ++i) {
            occurrence.setText(list.Item(i));
            // A value that is not a number counts as not recent, so an occurrence with a word in
            // that subfield gets the flag too.
            if (!IsRecent(occurrence.SubField(letter)))
                list.setItem(i, occurrence.Text() + QStringLiteral("^kCONCEAL_DATES"));
        }
    });
}
