#pragma once

#include "controls/CNullAction.h"

#include <QString>
#include <memory>

// Command factories.
namespace GActions {

// NullAction (the one shared command that does nothing) is declared with CNullAction.
std::shared_ptr<IAction> makeAppViewStateChanger(qint32 viewState);
std::shared_ptr<IAction> makeUrlRunner(const QString& address);
std::shared_ptr<IAction> makePersonalInfoWizard(bool fSkipInitialHelp);
std::shared_ptr<IAction> makePersonalInfoEditor(qint32 fieldTag);
std::shared_ptr<IAction> makeFunctionalResumeMaker();
std::shared_ptr<IAction> makeChronologicalResumeMaker();
// Style 0 functional, 2 chronological.
std::shared_ptr<IAction> makeFastResumeMaker(qint32 style);
// The closing page's one-step résumé under the name the user gave: the theme and
// style sheet of the first style (strings 2522 and 2521) whatever the style.
std::shared_ptr<IAction> makeNamedFastResumeMaker(qint32 style, const QString& name);
// The entry of the theme index (THEMES 580) for the style: the piece numbered by
// string 2522 + style among the index split at "[" and "]", blank pieces dropped.
QString getTheme(qint32 style);

} // namespace GActions
