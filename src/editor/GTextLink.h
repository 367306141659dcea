#pragma once

#include <QString>
#include <memory>

class ITextLink;
class ITextProcessor;

// Makes links from their text form ("CUrlTextLink|localizer|name|help").
namespace GTextLink {

// One prototype link per class word, made once for the run.
void initMap();
// True when the text's first "|"-piece exists and is not empty.
bool isWellFormed(const QString& text);
// A link of the kind the class word names (a null link for an unknown word or a
// text that is not well formed). Null links are one shared object per class
// word, holding the owner and localizer given last.
std::shared_ptr<ITextLink> fromString(ITextProcessor* owner, const QString& text);

} // namespace GTextLink
