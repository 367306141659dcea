#pragma once

#include <QLatin1String>

#include <vector>

// The layout of the career-log record: the three shelves of the database, the
// field tags and their subfield letters, the line-break representations of
// read text and the job-search situations. Every reader and writer of the
// career log names fields through these constants.

// The shelves of the career-log database.
namespace CareerLogShelf {
constexpr int Stored = 0;      // the record as kept in the master file
constexpr int Working = 1;     // the copy for document output, with the runtime fields
constexpr int CoverLetter = 2; // the cover-letter copy
} // namespace CareerLogShelf

// How the stored line breaks ("\par ") of a read text come back.
enum ECrLfRepresentation : int {
    crlfCrLf = 0,     // CR LF
    crlfPar = 1,      // "\par " (as stored)
    crlfBr = 2,       // "<br>"
    crlfBlank = 3,    // one blank
    crlfAsStored = 4, // nothing replaced
};

// The user's working history, stored in the flag fields 102 to 107.
enum EJobSearchSituation : int {
    jssFirstJob = 0,
    jssShortConsistentExperience = 1,
    jssLongTermUnemployed = 2,
    jssLongConsistentHistory = 3,
    jssErraticUnrelatedJobs = 4,
    jssPeriodsOfUnemployment = 5,
    jssUnrelatedExperience = 6,
};

// Texts of the Boolean fields.
namespace CareerLogBool {
inline constexpr QLatin1String True{"t"};
inline constexpr QLatin1String False{"nil"};
} // namespace CareerLogBool

namespace CareerLogTag {
// Stored record (shelf 0); "repeatable" fields hold one occurrence per entry.
constexpr int Name = 10;                    // NameSub
constexpr int Initials = 12;                // plain text
constexpr int PostalAddress = 14;           // AddressSub
constexpr int Phones = 20;                  // repeatable, PhoneSub
constexpr int Email = 24;                   // plain text
constexpr int WebPage = 26;                 // plain text
constexpr int UndergraduateDegrees = 40;    // repeatable, DegreeSub (a, b, c, g filled)
constexpr int CollegeDegrees = 41;          // repeatable, DegreeSub
constexpr int Courses = 42;                 // repeatable, CourseSub
constexpr int RelatedExperience = 43;       // repeatable, RelatedExperienceSub
constexpr int Profile = 50;                 // repeatable, ProfileSub
constexpr int ProfessionalExperience = 52;  // repeatable, JobSub
constexpr int References = 54;              // repeatable, ReferenceSub
constexpr int Languages = 60;               // repeatable, SkillLevelSub
constexpr int ComputerSkills = 61;          // repeatable, SkillLevelSub
constexpr int Publications = 62;            // repeatable, PublicationSub
constexpr int Events = 63;                  // repeatable, EventSub
constexpr int Activities = 66;              // repeatable, plain text
constexpr int Honours = 67;                 // repeatable, plain text
constexpr int InternationalExposure = 68;   // repeatable, plain text

// Job-search flags, "t" or "nil".
constexpr int FlagFirstJob = 102;              // situation 0
constexpr int FlagSomeExperience = 103;        // situations 1, 4, 5 and 6
constexpr int FlagLongTermUnemployed = 104;    // situation 2
constexpr int FlagPeriodsOfUnemployment = 105; // situation 5
constexpr int FlagUnrelatedExperience = 106;   // situation 6
constexpr int FlagErraticJobs = 107;           // situation 4
constexpr int FirstJobSearchFlag = 102;
constexpr int LastJobSearchFlag = 107;

// Spanish personal data.
constexpr int DateOfBirth = 500;      // "yyyymmdd"
constexpr int DrivingLicence = 501;   // plain text
constexpr int MaritalStatus = 502;    // plain text
constexpr int Nationality = 504;      // plain text
constexpr int IdentityDocument = 505; // IdentityDocumentSub
constexpr int Sex = 506;              // "t" for male, else female
constexpr int WorkPermit = 507;       // plain text
constexpr int OwnVehicle = 508;       // "t" or "nil"

// Cover-letter fields (shelf 2).
constexpr int LetterDate = 100;
constexpr int Greeting = 101;
constexpr int CompanyName = 110;
constexpr int CompanyAddress = 111;
constexpr int ContactName = 116;
constexpr int ContactPosition = 117;
constexpr int LetterClosing = 118;    // set only where the closing is merged per company
constexpr int OfferJobTitle = 120;
constexpr int OfferReferenceCode = 121;
constexpr int OfferPublishedIn = 122;
constexpr int CoverLetterMark = 1001; // "t"
} // namespace CareerLogTag

// The runtime fields that document output adds to the working shelf.
namespace CareerLogRuntime {
constexpr int EditionId = 851;
constexpr int FirstLiteral = 1000;
constexpr int LastLiteral = 1045;
constexpr int FirstBuilt = 2000;
constexpr int LastBuilt = 2015;

constexpr bool isRuntimeTag(int tag)
{
    return tag == EditionId || (tag >= FirstLiteral && tag <= LastLiteral)
        || (tag >= FirstBuilt && tag <= LastBuilt);
}

// The job-search flags and the runtime fields: what an otherwise empty career log may hold.
inline std::vector<int> bookkeepingTags()
{
    std::vector<int> tags;
    for (int tag = CareerLogTag::FirstJobSearchFlag; tag <= CareerLogTag::LastJobSearchFlag; ++tag)
        tags.push_back(tag);
    tags.push_back(EditionId);
    for (int tag = FirstLiteral; tag <= LastLiteral; ++tag)
        tags.push_back(tag);
    for (int tag = FirstBuilt; tag <= LastBuilt; ++tag)
        tags.push_back(tag);
    return tags;
}
} // namespace CareerLogRuntime

// Subfield letters of the fields above.
namespace NameSub { // fields 10 and the person of 54
inline constexpr QLatin1String FormOfAddress{"d"};
inline constexpr QLatin1String FirstName{"n"};
inline constexpr QLatin1String LastName{"a"};
inline constexpr QLatin1String Suffix{"s"};
} // namespace NameSub

namespace AddressSub { // field 14
inline constexpr QLatin1String Street{"s"};
inline constexpr QLatin1String ZipCode{"z"};
inline constexpr QLatin1String City{"v"};
inline constexpr QLatin1String State{"p"};
inline constexpr QLatin1String Country{"c"};
} // namespace AddressSub

namespace PhoneSub { // field 20
inline constexpr QLatin1String Kind{"t"};
inline constexpr QLatin1String Number{"z"};
} // namespace PhoneSub

namespace DegreeSub { // fields 40 and 41
inline constexpr QLatin1String Year{"a"};
inline constexpr QLatin1String Degree{"b"};
inline constexpr QLatin1String Institution{"c"};
inline constexpr QLatin1String Grade{"g"};
inline constexpr QLatin1String GradeScaleTop{"o"};
inline constexpr QLatin1String MajorGrade{"m"};
inline constexpr QLatin1String MajorGradeScale{"n"};
inline constexpr QLatin1String Detail{"h"};
inline constexpr QLatin1String GradePercentage{"x"};
} // namespace DegreeSub

namespace CourseSub { // field 42
inline constexpr QLatin1String Year{"a"};
inline constexpr QLatin1String Course{"b"};
inline constexpr QLatin1String Place{"c"};
inline constexpr QLatin1String Duration{"h"};
} // namespace CourseSub

// Achievements of fields 43 and 52: the subfields "q" to "z", up to ten.
namespace AchievementSub {
constexpr char First = 'q';
constexpr char Last = 'z';
} // namespace AchievementSub

namespace RelatedExperienceSub { // field 43
inline constexpr QLatin1String SkillHeading{"a"};
inline constexpr QLatin1String From{"b"};
inline constexpr QLatin1String To{"e"};
inline constexpr QLatin1String Place{"c"};
inline constexpr QLatin1String Duties{"n"};
} // namespace RelatedExperienceSub

namespace ProfileSub { // field 50
inline constexpr QLatin1String Text{"n"};
} // namespace ProfileSub

namespace JobSub { // field 52
inline constexpr QLatin1String SkillHeading{"a"};
inline constexpr QLatin1String From{"b"};
inline constexpr QLatin1String To{"f"};
inline constexpr QLatin1String Employer{"c"};
inline constexpr QLatin1String JobTitle{"j"};
inline constexpr QLatin1String Duties{"e"};
} // namespace JobSub

namespace ReferenceSub { // field 54
inline constexpr QLatin1String FormOfAddress{"d"};
inline constexpr QLatin1String FirstName{"n"};
inline constexpr QLatin1String LastName{"a"};
inline constexpr QLatin1String Suffix{"s"};
inline constexpr QLatin1String Company{"c"};
inline constexpr QLatin1String Position{"j"};
inline constexpr QLatin1String Phone{"p"};
inline constexpr QLatin1String Email{"e"};
} // namespace ReferenceSub

namespace SkillLevelSub { // fields 60 and 61
inline constexpr QLatin1String Skill{"t"};
inline constexpr QLatin1String Level{"z"};
} // namespace SkillLevelSub

namespace PublicationSub { // field 62
inline constexpr QLatin1String Authors{"a"};
inline constexpr QLatin1String Title{"d"};
inline constexpr QLatin1String Source{"s"};
} // namespace PublicationSub

namespace EventSub { // field 63
inline constexpr QLatin1String Name{"a"};
inline constexpr QLatin1String Location{"l"};
inline constexpr QLatin1String Involvement{"p"};
inline constexpr QLatin1String Date{"d"};
} // namespace EventSub

namespace IdentityDocumentSub { // field 505
inline constexpr QLatin1String Kind{"t"};
inline constexpr QLatin1String Number{"n"};
} // namespace IdentityDocumentSub
