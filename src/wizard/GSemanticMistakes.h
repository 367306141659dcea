#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class CSet;
class IHelpWindow;
class IReportSemanticMistake;
class ISemanticMistake;

// The makers of the writing checks, one per rule of résumé writing, each with
// its own advice page. The quiet flag chooses the normal reporter: set, the
// shared null reporter; clear, the help window's no-error reporter. A maker
// that fails reports it and gives no object.
namespace GSemanticMistakes {

using Reporter = std::shared_ptr<IReportSemanticMistake>;
using Help = std::shared_ptr<IHelpWindow>;
using Mistake = std::shared_ptr<ISemanticMistake>;

// The words of a text: split at the 33 separators and without empty pieces. The
// spelling check splits at the hyphen and keeps the apostrophe inside its words.
enum class WordsFor { Checks, Spelling };
QStringList words(const QString& text, WordsFor use = WordsFor::Checks);

// The action verbs, past and base forms, read once.
std::shared_ptr<CSet> ActionVerbs();

Mistake makeLongText(int TextSize, Reporter ErrorReporter, Reporter NormalReporter);
Mistake makeShortText(int TextSize, Reporter ErrorReporter, Reporter NormalReporter);
Mistake makeCharSetMistake(const QString& ForbiddenSubString, Reporter ErrorReporter, Reporter NormalReporter);
Mistake makeSubstringMistake(const QString& text, Reporter ErrorReporter, Reporter NormalReporter,
                             std::optional<int> Comparison = std::nullopt);

Mistake makeLongProfile(const Help& help, bool quiet);
// The page of the long profile's advice, written once for the run: the
// question at the profile's limit shows it too.
QString longProfileAdviceUrl();
Mistake makeShortProfile(const Help& help, bool quiet);
Mistake makeLongDuties(const Help& help, bool quiet);
Mistake makeLongAchievements(const Help& help, bool quiet);
Mistake makeTooLongSkillHeadings(const Help& help, bool quiet);
Mistake makeLongHonors(const Help& help, bool quiet);
Mistake makeLongActivities(const Help& help, bool quiet);
Mistake makeLongInternationalExposure(const Help& help, bool quiet);
Mistake makeHasBulletLikeChars(const Help& help, bool quiet);
Mistake makeHasPersonalPronouns(const Help& help);
Mistake makeLackOfNumericStatements(const Help& help, bool quiet);
Mistake makeTooManySkillHeadings(const Help& help, bool quiet);
Mistake makeLacksActionVerbs(const Help& help, bool quiet);
Mistake makeMisspelling(const Help& help, bool quiet);

} // namespace GSemanticMistakes
