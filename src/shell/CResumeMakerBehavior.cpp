/*
 * Handles a click on a link by putting up to two first-use questions and then starting the
 * dispatch that the link names. Each question has a stored flag: firstCall passes at once when the
 * flag is 1, otherwise it asks and sets the flag after a yes. The paper-size question comes up
 * only once the addressing question has passed, and both must pass before a dispatch is made.
 */
#include "shell/CResumeMakerBehavior.h"

#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "core/ErrorGuard.h"
#include "core/IValueModel.h"
#include "dispatch/CDispatchesModel.h"
#include "printing/CPaperSizeConfView.h"
#include "services/GApp.h"
#include "shell/CAppModel.h"
#include "shell/CGreetingsConfView.h"
#include "shell/UTabbedOptionsPanel.h"

#include <QWidget>

namespace {

const char* const kCResumeMakerBehaviorModule = "CResumeMakerBehavior";

// Parent window for the questions; null when there is no version or its view is not a widget.
QWidget* mainWindow()
{
    const auto version = GVersion::Current();
    return version ? dynamic_cast<QWidget*>(version->AppView().get()) : nullptr;
}

} // namespace

// The dialogs are built when a question is asked, not here, so mainWindow() is looked up at that
// moment.
CResumeMakerBehavior::CResumeMakerBehavior()
    : CResumeMakerBehavior(
          [] {
              CGreetingsConfView question(mainWindow());
              const bool ok = question.queryModifyAddressingOptions();
              // "Cambiar..." took the person to the salutations: seen and acted on, not asked again.
              if (question.changeChosen())
                  GApp::regSetValue(QStringLiteral("CreatedResumes"), QString(), 1);
              // When a change was chosen and ok is false, this click makes no dispatch, but the
              // flag written above lets the next click pass.
              return ok;
          },
          [] {
              CPaperSizeConfView question(mainWindow(), [] { UTabbedOptionsPanel::showTab(4); });
              return question.queryModifyPaperSizeOptions();
          })
{
}

CResumeMakerBehavior::CResumeMakerBehavior(Question addressingQuestion, Question paperSizeQuestion)
    : m_addressingQuestion(std::move(addressingQuestion)), m_paperSizeQuestion(std::move(paperSizeQuestion))
{
}

bool CResumeMakerBehavior::firstCall(const QString& valueName, const Question& question, const char* procedure)
{
    // A value that cannot be read counts as not answered; a failing question as cancelled.
    const bool answered = guarded(kCResumeMakerBehaviorModule, "firstCall", false,
                                  [&] { return GApp::regGetValue(valueName, 0).toInt() == 1; });
    if (answered)
        return true;
    // An empty Question gives false without being called, so the flag stays unset.
    const bool ok = guarded(kCResumeMakerBehaviorModule, procedure, false, [&] { return question && question(); });
    if (ok)
        guarded(kCResumeMakerBehaviorModule, "setFlagOn", [&] { GApp::regSetValue(valueName, QString(), 1); });
    return ok;
}

void CResumeMakerBehavior::OnEvent(HtmlView*, const QString& href, int eventType, bool& handled)
{
    guarded(kCResumeMakerBehaviorModule, "IHtmLayoutBehavior_OnEvent", [&] {
        if (eventType != HyperlinkClick)
            return;
        bool goAhead = firstCall(QStringLiteral("CreatedResumes"), m_addressingQuestion, "displayAddressingOptions");
        if (goAhead)
            goAhead = firstCall(QStringLiteral("PaperSizeOptions"), m_paperSizeQuestion, "displayPaperSizeOptions");
        if (goAhead) {
            // Keeps what follows the last colon: "code:want-ad" gives "want-ad". Without a colon
            // lastIndexOf gives -1, mid starts at 0 and the whole href is kept.
            const QString word = href.mid(href.lastIndexOf(QLatin1Char(':')) + 1);
            const auto version = GVersion::Current();
            const auto model = version ? std::dynamic_pointer_cast<CAppModel>(version->AppModel()) : nullptr;
            const auto dispatches = model ? model->Dispatches() : nullptr;
            if (dispatches) {
                if (word == QLatin1String("generic-resume"))
                    dispatches->newQuickDispatch();
                else if (word == QLatin1String("want-ad"))
                    dispatches->newAnswerToPostDispatch();
                else if (word == QLatin1String("direct-solicitation"))
                    dispatches->newDirectSolicitation();
            }
        }
        // Set also when a question was cancelled or the word matched no kind; events other than a
        // click return above and leave it as it was.
        handled = true;
    });
}
