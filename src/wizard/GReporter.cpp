/*
 * Makes the reporters that show writing advice in a help window, and the HTML pages they show. An
 * advice id becomes page text in adviceHtml, a temporary file in makeHelpUrl, and its address then
 * goes with the help window into a reporter's Create. The null reporter, the no-error reporter and
 * the no-error address are kept in one shared state for the run; the other reporters are new on
 * each call. Nearly all functions run guarded, with a null pointer or an empty string as fallback,
 * so callers must allow for those.
 */
#include "wizard/GReporter.h"

#include "core/CException.h"
#include "core/CPair.h"
#include "core/ErrorGuard.h"
#include "services/GFileSystem.h"
#include "core/GString.h"
#include "wizard/CDynamicHelpReporter.h"
#include "wizard/CHelpNormalReporter.h"
#include "wizard/CHelpReporter.h"
#include "wizard/CNullReport.h"
#include "wizard/GAdviceLanguage.h"
#include "wizard/IHelpWindow.h"

#include <QStringList>

namespace {

constexpr int PageHead = 10000;
constexpr int PageTail = 10001;
constexpr int NoErrorId = 10003;
// The one advice whose body comes from the caller's text instead of the string table.
constexpr int SpellingId = 10020;
// A heading's text id is the advice id plus this: the body 10003 has its heading at 11003.
constexpr int HeadingOffset = 1000;

// The language flag tells which language the kept address was made for, and means nothing while
// the address is empty.
struct ModuleState {
    std::shared_ptr<IReportSemanticMistake> nullReporter;
    std::shared_ptr<IReportSemanticMistake> noErrorReporter;
    QString noErrorUrl;
    bool noErrorSpanish = false;
};

ModuleState& state()
{
    static ModuleState s;
    return s;
}

// Packs the two things a reporter needs into the single value that Create takes. The second is a
// page address or a bare advice id, depending on the reporter; a missing help window becomes an
// empty value.
QVariant helpPair(const std::shared_ptr<IHelpWindow>& help, const QVariant& second)
{
    auto pair = std::make_shared<CPair>();
    pair->setFirst(help ? GVariant::fromObject(help) : QVariant());
    pair->setSecond(second);
    return GVariant::fromObject(pair);
}

} // namespace

namespace GReporter {

std::shared_ptr<IReportSemanticMistake> makeNullReporter()
{
    return guarded("GReporter", "makeNullReporter", std::shared_ptr<IReportSemanticMistake>(), [] {
        if (!state().nullReporter)
            state().nullReporter = std::make_shared<CNullReport>();
        return state().nullReporter;
    });
}

bool isNullReporter(const std::shared_ptr<IReportSemanticMistake>& reporter)
{
    // Tests the type, not the shared instance, so the separate null report that makeNormalReporter
    // can return counts too. A null pointer gives false.
    return dynamic_cast<const CNullReport*>(reporter.get()) != nullptr;
}

std::shared_ptr<IReportSemanticMistake> makeHelpReporter(const std::shared_ptr<IHelpWindow>& help, int adviceId)
{
    return guarded("GReporter", "makeHelpReporter", std::shared_ptr<IReportSemanticMistake>(), [&] {
        auto reporter = std::make_shared<CHelpReporter>();
        // The page is written now, so its text and language are fixed when the reporter is made,
        // not when it reports.
        reporter->Create(helpPair(help, makeHelpUrl(adviceId)));
        return std::static_pointer_cast<IReportSemanticMistake>(reporter);
    });
}

QString makeNoErrorUrl()
{
    return guarded("GReporter", "makeNoErrorUrl", QString(), [] {
        // Remembered for the advice's language (which tests change within a run).
        const bool spanish = GAdviceLanguage::spanish();
        // An empty address counts as none, so after a failed attempt the next call tries again.
        if (state().noErrorUrl.isEmpty() || state().noErrorSpanish != spanish) {
            state().noErrorUrl = makeHelpUrl(NoErrorId);
            state().noErrorSpanish = spanish;
        }
        return state().noErrorUrl;
    });
}

std::shared_ptr<IReportSemanticMistake> makeNoErrorReporter(const std::shared_ptr<IHelpWindow>& help)
{
    return guarded("GReporter", "makeNoErrorReporter", std::shared_ptr<IReportSemanticMistake>(), [&] {
        if (!state().noErrorReporter) {
            auto reporter = std::make_shared<CHelpNormalReporter>();
            reporter->Create(helpPair(help, makeNoErrorUrl()));
            // Stored only after Create has succeeded, so an exception there leaves no half-made
            // reporter behind for later calls.
            state().noErrorReporter = reporter;
        } else if (const auto shared = std::dynamic_pointer_cast<CHelpNormalReporter>(state().noErrorReporter);
                   shared && help && shared->HelpWindow() != help) {
            // The same reporter for the run, told to the help window of the wizard
            // that is open now: a later wizard has a help window of its own.
            shared->Create(helpPair(help, makeNoErrorUrl()));
        }
        return state().noErrorReporter;
    });
}

std::shared_ptr<IReportSemanticMistake> makeDynamicHelpReporter(const std::shared_ptr<IHelpWindow>& help,
                                                                int adviceId)
{
    return guarded("GReporter", "makeDynamicHelpReporter", std::shared_ptr<IReportSemanticMistake>(), [&] {
        auto reporter = std::make_shared<CDynamicHelpReporter>();
        // Only the id is handed over; unlike makeHelpReporter, no page is written at this point.
        reporter->Create(helpPair(help, adviceId));
        return std::static_pointer_cast<IReportSemanticMistake>(reporter);
    });
}

std::shared_ptr<IReportSemanticMistake> makeNormalReporter(bool quiet, const std::shared_ptr<IHelpWindow>& help)
{
    if (quiet)
        return makeNullReporter();
    // Null here means that the no-error reporter could not be made.
    if (auto reporter = makeNoErrorReporter(help))
        return reporter;
    // Made directly, since makeNullReporter has a null fallback of its own; the caller gets a
    // usable reporter on this path too.
    return std::make_shared<CNullReport>();
}

QString adviceHtml(int adviceId, const QString& text)
{
    return guarded("GReporter", "makeHelpUrl", QString(), [&] {
        // Bodies and headings go through the language's text id, while the page head and tail are
        // read by their plain ids and are the same for both languages.
        const auto entry = [](int id) { return GString::rcString(GAdviceLanguage::textId(id)); };
        // For any id other than the spelling one, the text argument is ignored.
        const QString body = adviceId == SpellingId ? text : entry(adviceId);
        const QString heading = adviceId == NoErrorId
            ? QStringLiteral("<h3 class=\"noerror\">") + entry(NoErrorId + HeadingOffset) + QStringLiteral("</h3>")
            : QStringLiteral("<h3 class=\"error\">&nbsp;&nbsp;&nbsp;") + entry(adviceId + HeadingOffset)
                + QStringLiteral("</h3>");
        return GString::rcString(PageHead) + heading + QStringLiteral("<p>") + htmlifyLinks(nlToBr(body))
            + QStringLiteral("</p>") + GString::rcString(PageTail);
    });
}

QString makeHelpUrl(int adviceId, const QString& text)
{
    return guarded("GReporter", "makeHelpUrl", QString(), [&] {
        // A fresh, unguessable name in the run's own folder, never a shared one.
        const QString path = GFileSystem::newTempName(QStringLiteral("html"));
        // The errors raised here are caught by the guard's fallback, so a failure shows to the
        // caller as an empty address.
        if (path.isEmpty())
            raiseError(75, QStringLiteral("GReporter.makeHelpUrl"), QStringLiteral("No temporary file"));
        // The address is returned only once the file is written. Each call leaves another file,
        // which the address kept by makeNoErrorUrl spares for the no-error page.
        if (!GFileSystem::saveStringToFile(path, adviceHtml(adviceId, text), false))
            raiseError(75, QStringLiteral("GReporter.makeHelpUrl"), QStringLiteral("Cannot write ") + path);
        return GFileSystem::urlifyPath(path);
    });
}

QString htmlfyErrorMessage(const QString& text)
{
    return guarded("GReporter", "htmlfyErrorMessage", QString(), [&] {
        return QStringLiteral("<p>") + htmlifyLinks(nlToBr(text)) + QStringLiteral("</p>");
    });
}

QString nlToBr(const QString& text)
{
    return guarded("GReporter", "nlToBr", QString(), [&] {
        // QString::replace works in place, so a copy is changed. Only the line feed is replaced; a
        // carriage return before it stays.
        QString result = text;
        return result.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    });
}

QString htmlifyLinks(const QString& text)
{
    return guarded("GReporter", "htmlifyLinks", QString(), [&] {
        if (!text.contains(QLatin1String("http://"), Qt::CaseInsensitive))
            return text;
        // Splitting keeps empty pieces and the join puts back the same single space, so "a  b"
        // becomes "a", "", "b" and comes out with both spaces.
        QStringList pieces = text.split(QLatin1Char(' '));
        for (QString& piece : pieces) {
            // Only the start of a piece is tested, so an address is linked when it opens the text
            // or follows a space; the whole piece up to the next space becomes the link.
            if (piece.startsWith(QLatin1String("http://")))
                piece = QStringLiteral("<a href=\"") + piece + QStringLiteral("\" target=\"_blank\">") + piece
                    + QStringLiteral("</a>");
        }
        return pieces.join(QLatin1Char(' '));
    });
}

} // namespace GReporter
