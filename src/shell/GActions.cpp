#include "shell/GActions.h"

#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "shell/CAppViewStateChanger.h"
#include "shell/CPendingAction.h"
#include "shell/CPersonalInfoEditor.h"
#include "shell/CPersonalInfoWizard.h"
#include "shell/CUrlRunner.h"

#include <QRegularExpression>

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

// The one-step résumé command belongs to résumé generation, which cannot run it yet.
std::shared_ptr<IAction> makeFastResumeMaker(qint32)
{
    return guarded("GActions", "makeFastResumeMaker", std::shared_ptr<IAction>(),
                   [&] { return std::static_pointer_cast<IAction>(std::make_shared<CPendingAction>(QStringLiteral("CFastResumeAction"))); });
}

QString getTheme(qint32 style)
{
    return guarded("GActions", "getTheme", QString(), [&] {
        const QString index = GString::rcFile(580, QStringLiteral("THEMES")).trimmed();
        QStringList pieces;
        for (const QString& piece : index.split(QRegularExpression(QStringLiteral("[\\[\\]]"))))
            if (!piece.trimmed().isEmpty())
                pieces << piece;
        const int position = GString::rcString(2522 + style).toInt();
        if (position < 1 || position > pieces.size())
            raiseError(9, QStringLiteral("GActions"), QStringLiteral("Subscript out of range"));
        return pieces.at(position - 1).trimmed();
    });
}

} // namespace GActions
