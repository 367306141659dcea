#include "wizard/GSemanticMistakes.h"

#include "core/CSet.h"
#include "core/ErrorGuard.h"
#include "core/QXUTIL.h"
#include "core/GString.h"
#include "platform/spell/SpellChecker.h"
#include "services/GFileSystem.h"
#include "wizard/CCharSetMistake.h"
#include "wizard/CLackOfNumericStatements.h"
#include "wizard/CLacksWords.h"
#include "wizard/CLongText.h"
#include "wizard/CMistakeComposite.h"
#include "wizard/CShortText.h"
#include "wizard/CSpellMistake.h"
#include "wizard/CSubstringMistake.h"
#include "wizard/CTooManyLines.h"
#include "wizard/GAdviceLanguage.h"
#include "wizard/GReporter.h"
#include "wizard/IHelpWindow.h"
#include "wizard/IReportSemanticMistake.h"

#include <QFileInfo>

namespace {

// Blank, tab, CR, LF and , ; . : * + ( ) [ ] { } < > / \ ~ _ # | · = ¬ " ¿ ? ¡ !
const QString commonSeparators = QStringLiteral(" \t\r\n,;.:*+()[]{}<>/\\~_#|\u00B7=\u00AC\"\u00BF?\u00A1!");

constexpr int LongProfileAdvice = 10004;
constexpr int ShortProfileAdvice = 10005;
constexpr int LongDutiesAdvice = 10006;
constexpr int LongAchievementsAdvice = 10007;
constexpr int SpellingAdvice = 10020;
constexpr int ActionVerbsAdvice = 10021;
constexpr int FiguresAdvice = 10022;
constexpr int PronounsAdvice = 10023;
constexpr int BulletsAdvice = 10024;
constexpr int SkillHeadingsAdvice = 10025;
constexpr int LongSkillHeadingAdvice = 10026;
constexpr int LongHonorsAdvice = 10028;
constexpr int LongActivitiesAdvice = 10029;
constexpr int LongExposureAdvice = 10030;

constexpr int PastVerbs = 460;
constexpr int BaseVerbs = 461;

using namespace GSemanticMistakes;

// A rule's check: its parameter set, its advice page prepared now.
template <class Check, class Setup>
Mistake rule(const char* maker, int adviceId, const Help& help, bool quiet, Setup setup)
{
    return guarded("GSemanticMistakes", maker, Mistake(), [&] {
        auto check = std::make_shared<Check>();
        setup(*check);
        check->Create(GReporter::makeHelpReporter(help, adviceId), GReporter::makeNormalReporter(quiet, help));
        return Mistake(check);
    });
}

// A length rule: its advice page is prepared now.
using SizeMaker = Mistake (*)(int, Reporter, Reporter);
Mistake lengthRule(const char* maker, SizeMaker make, int size, int adviceId, const Help& help, bool quiet)
{
    return guarded("GSemanticMistakes", maker, Mistake(), [&] {
        return make(size, GReporter::makeHelpReporter(help, adviceId), GReporter::makeNormalReporter(quiet, help));
    });
}

void addVerbs(CSet& set, int id)
{
    const QStringList lines = GString::rcFile(id, QStringLiteral("VERBS")).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QString verb = QXUTIL::TrimEx(line);
        if (!verb.isEmpty())
            set.Add(verb);
    }
}

} // namespace

namespace GSemanticMistakes {

QStringList words(const QString& text, WordsFor use)
{
    const QString separators = commonSeparators
        + (use == WordsFor::Spelling ? QStringLiteral("-") : QStringLiteral("'"));
    // E-mail and web addresses are spelt as their owners chose.
    return QXUTIL::Parse(use == WordsFor::Spelling ? SpellChecker::withoutAddresses(text) : text, separators);
}

std::shared_ptr<CSet> ActionVerbs()
{
    static std::shared_ptr<CSet> verbs;
    if (!verbs) {
        auto set = std::make_shared<CSet>();
        addVerbs(*set, PastVerbs);
        addVerbs(*set, BaseVerbs);
        verbs = set;
    }
    return verbs;
}

Mistake makeLongText(int TextSize, Reporter ErrorReporter, Reporter NormalReporter)
{
    return guarded("GSemanticMistakes", "makeLongText", Mistake(), [&] {
        auto check = std::make_shared<CLongText>();
        check->setTextSize(TextSize);
        check->Create(ErrorReporter, NormalReporter);
        return Mistake(check);
    });
}

Mistake makeShortText(int TextSize, Reporter ErrorReporter, Reporter NormalReporter)
{
    return guarded("GSemanticMistakes", "makeShortText", Mistake(), [&] {
        auto check = std::make_shared<CShortText>();
        check->setTextSize(TextSize);
        check->Create(ErrorReporter, NormalReporter);
        return Mistake(check);
    });
}

Mistake makeCharSetMistake(const QString& ForbiddenSubString, Reporter ErrorReporter, Reporter NormalReporter)
{
    return guarded("GSemanticMistakes", "makeCharSetMistake", Mistake(), [&] {
        auto check = std::make_shared<CCharSetMistake>();
        check->setForbiddenSubString(ForbiddenSubString);
        check->Create(ErrorReporter, NormalReporter);
        return Mistake(check);
    });
}

Mistake makeSubstringMistake(const QString& text, Reporter ErrorReporter, Reporter NormalReporter,
                             std::optional<int> Comparison)
{
    return guarded("GSemanticMistakes", "makeSubstringMistake", Mistake(), [&] {
        auto check = std::make_shared<CSubstringMistake>();
        check->setForbiddenSubString(text);
        if (Comparison)
            check->setComparison(*Comparison);
        check->Create(ErrorReporter, NormalReporter);
        return Mistake(check);
    });
}

Mistake makeLongProfile(const Help& help, bool quiet)
{
    return lengthRule("makeLongProfile", makeLongText, 630, LongProfileAdvice, help, quiet);
}

QString longProfileAdviceUrl()
{
    return guarded("GSemanticMistakes", "longProfileAdviceUrl", QString(), [] {
        // A page for each language of the advice (tests change it within a run),
        // written again if the temporary folder lost it.
        static QString pages[2];
        QString& page = pages[GAdviceLanguage::spanish() ? 1 : 0];
        if (page.isEmpty() || !QFileInfo::exists(GFileSystem::deUrlifyPath(page)))
            page = GReporter::makeHelpUrl(LongProfileAdvice);
        return page;
    });
}

Mistake makeShortProfile(const Help& help, bool quiet)
{
    return lengthRule("makeShortProfile", makeShortText, 100, ShortProfileAdvice, help, quiet);
}

Mistake makeLongDuties(const Help& help, bool quiet)
{
    return lengthRule("makeLongDuties", makeLongText, 100, LongDutiesAdvice, help, quiet);
}

Mistake makeLongAchievements(const Help& help, bool quiet)
{
    return lengthRule("makeLongAchievements", makeLongText, 125, LongAchievementsAdvice, help, quiet);
}

Mistake makeTooLongSkillHeadings(const Help& help, bool quiet)
{
    return lengthRule("makeTooLongSkillHeadings", makeLongText, 90, LongSkillHeadingAdvice, help, quiet);
}

Mistake makeLongHonors(const Help& help, bool quiet)
{
    return lengthRule("makeLongHonors", makeLongText, 200, LongHonorsAdvice, help, quiet);
}

Mistake makeLongActivities(const Help& help, bool quiet)
{
    return lengthRule("makeLongActivities", makeLongText, 200, LongActivitiesAdvice, help, quiet);
}

Mistake makeLongInternationalExposure(const Help& help, bool quiet)
{
    return lengthRule("makeLongInternationalExposure", makeLongText, 200, LongExposureAdvice, help, quiet);
}

Mistake makeHasBulletLikeChars(const Help& help, bool quiet)
{
    return guarded("GSemanticMistakes", "makeHasBulletLikeChars", Mistake(), [&] {
        return makeCharSetMistake(QStringLiteral("*\u00B7>#"), GReporter::makeHelpReporter(help, BulletsAdvice),
                                  GReporter::makeNormalReporter(quiet, help));
    });
}

Mistake makeHasPersonalPronouns(const Help& help)
{
    return guarded("GSemanticMistakes", "makeHasPersonalPronouns", Mistake(), [&] {
        struct Pronoun {
            const char* text;
            int comparison;
        };
        static const Pronoun pronouns[] = {
            {"I\r\n", 0}, {"I\t", 0}, {"I ", 0},
            {" my\r\n", 1}, {" my\t", 1}, {" my ", 1},
            {" me\r\n", 1}, {" me\t", 1}, {" me ", 1},
        };
        // Spanish profiles are often written in both languages: the Spanish first
        // person joins the English one, in the same three forms ("Yo" in capitals
        // like "I"; " me" is the same in both). Verbs are left alone.
        static const Pronoun spanishPronouns[] = {
            {"Yo\r\n", 0}, {"Yo\t", 0}, {"Yo ", 0},
            {" yo\r\n", 1}, {" yo\t", 1}, {" yo ", 1},
            {" mi\r\n", 1}, {" mi\t", 1}, {" mi ", 1},
            {" mis\r\n", 1}, {" mis\t", 1}, {" mis ", 1},
            {" conmigo\r\n", 1}, {" conmigo\t", 1}, {" conmigo ", 1},
        };
        const Reporter error = GReporter::makeHelpReporter(help, PronounsAdvice);
        auto composite = std::make_shared<CMistakeComposite>();
        composite->Create(error, GReporter::makeNoErrorReporter(help));
        const auto add = [&](const Pronoun& p) {
            composite->Add(makeSubstringMistake(QString::fromLatin1(p.text), error, GReporter::makeNullReporter(),
                                                p.comparison));
        };
        for (const Pronoun& p : pronouns)
            add(p);
        if (GAdviceLanguage::spanish()) {
            for (const Pronoun& p : spanishPronouns)
                add(p);
        }
        return Mistake(composite);
    });
}

Mistake makeLackOfNumericStatements(const Help& help, bool quiet)
{
    return rule<CLackOfNumericStatements>("makeLackOfNumericStatements", FiguresAdvice, help, quiet,
                                          [](CLackOfNumericStatements&) {});
}

Mistake makeTooManySkillHeadings(const Help& help, bool quiet)
{
    return rule<CTooManyLines>("makeTooManySkillHeadings", SkillHeadingsAdvice, help, quiet,
                               [](CTooManyLines& check) { check.setMaxLines(1); });
}

Mistake makeLacksActionVerbs(const Help& help, bool quiet)
{
    return rule<CLacksWords>("makeLacksActionVerbs", ActionVerbsAdvice, help, quiet,
                             [](CLacksWords& check) { check.setCSet(ActionVerbs()); });
}

Mistake makeMisspelling(const Help& help, bool quiet)
{
    return guarded("GSemanticMistakes", "makeMisspelling", Mistake(), [&] {
        // The spelling rule asks for the no-error reporter without a help window.
        auto check = std::make_shared<CSpellMistake>();
        check->Create(GReporter::makeDynamicHelpReporter(help, SpellingAdvice),
                      GReporter::makeNormalReporter(quiet, nullptr));
        return Mistake(check);
    });
}

} // namespace GSemanticMistakes
