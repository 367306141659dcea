#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <memory>

class IVersion;

namespace GEditions {

// A new edition for an edition id, compared exactly (letter case too); any other
// id is reported as "<id> is not a valid versionId." and gives none.
std::shared_ptr<IVersion> dispatchVersion(const QString& editionId);
// The edition for the text of string 20000: trimmed, then as dispatchVersion.
std::shared_ptr<IVersion> selectEdition(const QString& stringTableText);
// Registers dispatchVersion as the maker of the run's edition.
void install();

// The edition id named at start-up, for looking at another edition: "--edition <id>"
// or "--edition=<id>" among the arguments, else the environment value (the variable
// BRANDELMOSQUIN_EDITION); empty when neither names one.
QString startupEditionId(const QStringList& arguments, const QString& environmentValue);
// With a non-empty id the run's edition is made for that id instead of the text of
// string 20000; an unknown id is reported as any other and gives no edition.
void chooseAtStartup(const QString& editionId);

// The locale the documents and dates of an edition are written in: the system's
// own when it speaks the edition's language (its country's forms kept), else the
// edition's (a Spanish letter is dated in Spanish on an English system).
QLocale documentLocale(const QString& editionId, const QLocale& system);

} // namespace GEditions
