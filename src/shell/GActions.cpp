/*
 * Builds commands ready to run: a factory makes the action, passes its argument to Create where
 * there is one, and returns it as an IAction. The fallback handed to guarded differs: a null
 * pointer for the view-state and fast résumé factories, NullAction() for the address and
 * personal-info ones, so callers of the former need a null test. The résumé commands also need a
 * current edition whose model has a career log, from which they get their maker.
 */
#include "shell/GActions.h"

#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "shell/CAppViewStateChanger.h"
#include "model/careerdata/CPersonalInfoComposite.h"
#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "model/documents/GThemeDocs.h"
#include "shell/CAppModel.h"
#include "shell/CFastResumeAction.h"
#include "shell/CPendingAction.h"
#include "shell/CPersonalInfoEditor.h"
#include "shell/CPersonalInfoWizard.h"
#include "shell/CUrlRunner.h"


namespace GActions {

std::shared_ptr<IAction> makeAppViewStateChanger(qint32 viewState)
{
    return guarded("GActions", "makeAppViewStateChanger", std::shared_ptr<IAction>(), [&] {
        auto action = std::make_shared<CAppViewStateChanger>();
        action->Create(viewState);
        return std::static_pointer_cast<IAction>(action);
    });
}

std::shared_ptr<IAction> makeUrlRunner(const QString& address)
{
    return guarded("GActions", "makeUrlRunner", NullAction(), [&] {
        auto action = std::make_shared<CUrlRunner>();
        action->Create(address);
        return std::static_pointer_cast<IAction>(action);
    });
}

std::shared_ptr<IAction> makePersonalInfoWizard(bool)
{
    return guarded("GActions", "makePersonalInfoWizard", NullAction(),
                   [&] { return std::static_pointer_cast<IAction>(std::make_shared<CPersonalInfoWizard>()); });
}

std::shared_ptr<IAction> makePersonalInfoEditor(qint32 tag)
{
    return guarded("GActions", "makePersonalInfoEditor", NullAction(), [&] {
        auto editor = std::make_shared<CPersonalInfoEditor>();
        editor->Create(tag);
        return std::static_pointer_cast<IAction>(editor);
    });
}

std::shared_ptr<IAction> makeFunctionalResumeMaker() { return makeFastResumeMaker(0); }
std::shared_ptr<IAction> makeChronologicalResumeMaker() { return makeFastResumeMaker(2); }

namespace {

// The command for the style, with the theme and style sheet of resourceStyle.
std::shared_ptr<IAction> fastResumeAction(qint32 style, qint32 resourceStyle, const QString& name)
{
    // Looked up on each call, so the command is bound to the career log of that moment. No
    // edition, a model that is not a CAppModel and a missing career log all end in error 91.
    const auto version = GVersion::Current();
    const auto model = version ? std::dynamic_pointer_cast<CAppModel>(version->AppModel()) : nullptr;
    if (!model || !model->careerLog())
        raiseError(91, QStringLiteral("GActions"), QStringLiteral("There is no career log"));
    // Two lookups: the string holds, as text, the number of the RTFSS resource to load. Style 0
    // reads string 2521 and style 2 reads 2523, while getTheme reads 2522 and 2524 for them. The
    // two series interleave, so an odd style would read a string belonging to the other one.
    const QString styleSheet =
        GString::rcFile(GString::rcString(2521 + resourceStyle).toInt(), QStringLiteral("RTFSS")).trimmed();
    auto action = std::make_shared<CFastResumeAction>();
    action->Create(model->careerLog()->FastResumeMaker(getTheme(resourceStyle), styleSheet, name), style);
    return action;
}

} // namespace

std::shared_ptr<IAction> makeFastResumeMaker(qint32 style)
{
    return guarded("GActions", "makeFastResumeMaker", std::shared_ptr<IAction>(),
                   [&] { return fastResumeAction(style, style, QString()); });
}

std::shared_ptr<IAction> makeNamedFastResumeMaker(qint32 style, const QString& name)
{
    // The style still reaches the command's Create; only the resource lookups are pinned to 0.
    return guarded("GActions", "makeNamedFastResumeMaker", std::shared_ptr<IAction>(),
                   [&] { return fastResumeAction(style, 0, name); });
}

QString getTheme(qint32 style)
{
    return guarded("GActions", "getTheme", QString(), [&] {
        const QStringList pieces = GThemeDocs::groups(GThemeDocs::themeIndex().trimmed());
        // The stored position counts from 1, so 3 picks pieces.at(2). toInt gives 0 for text that
        // is not a number, which the range check below turns into error 9, just like a position
        // past the last piece.
        const int position = GString::rcString(2522 + style).toInt();
        if (position < 1 || position > pieces.size())
            raiseError(9, QStringLiteral("GActions"), QStringLiteral("Subscript out of range"));
        return pieces.at(position - 1).trimmed();
    });
}

} // namespace GActions
