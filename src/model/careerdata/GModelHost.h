#pragma once

#include "core/EDefaultAnswer.h"
#include "model/careerdata/IModelSettings.h"

#include <QString>
#include <functional>
#include <memory>

// What the model needs from the application above it, registered at start by
// the services (GModelProviders::install). Until then the model works alone: the
// settings' defaults, no career log folder, and nothing is shown to anyone.
namespace GModelHost {

void setSettings(std::shared_ptr<IModelSettings> settings);
const IModelSettings& settings();

// Tells the user something that needs no answer (a plain box without icon).
using Teller = std::function<void(const QString& caption, const QString& text)>;
void setTeller(Teller teller);
void tellUser(const QString& caption, const QString& text);
// Asks the user a yes-or-no question; without anyone to ask, the answer is no.
// byDefault is the answer Enter gives: no where yes discards or replaces data.
using Asker = std::function<bool(const QString& caption, const QString& text, EDefaultAnswer byDefault)>;
void setAsker(Asker asker);
bool askUser(const QString& caption, const QString& text, EDefaultAnswer byDefault = EDefaultAnswer::Yes);

} // namespace GModelHost
