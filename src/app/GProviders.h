#pragma once

#include <QStringList>

// Hands what the upper layers provide to the registration points of the lower
// ones (the edition, the salutation maker, the wizard, the résumé maker, the
// rich message boxes, the central error reporter). Called once at start,
// before anything else runs.
namespace GProviders {

void installAll();
// With "--companies-db <folder>" among the arguments: the model root's
// companies database becomes the one of that folder (files "emp.*"). True
// when the switch was given.
bool installCompaniesDb(const QStringList& arguments);
// Chooses the run's edition ("--edition <id>" or the environment's value) and
// puts its language in force for dates, numbers and the standard dialogs.
void chooseEditionAndLanguage(const QStringList& arguments, const QString& environmentValue);

} // namespace GProviders
