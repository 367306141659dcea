#pragma once

#include "core/GVariant.h"

class QObject;

// What the Spanish family of editions answers alike, whichever edition of the
// chain answers it.
namespace GSpanishEdition {

// The country combo box shows no country names.
void setCountryNames(QObject* Combo);
ObjectRef AchievementsSamplesLoader();
ObjectRef DutiesSamplesLoader();
ObjectRef ProfileSamplesLoader();
ObjectRef SkillHeadingsLoader();

} // namespace GSpanishEdition
