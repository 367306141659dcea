#pragma once

#include <QString>
#include <memory>

class CTextField;
class ITextProcessor;

// Reads the text form of a text field.
namespace GTextField {

// True for a text in subfield form (leading blanks allowed, as a field's own
// text form has one) with both the subfields "d" and "a".
bool isWellFormed(const QString& text);
// The data of "^d" and the link of "^a"; a text not well formed is all data,
// with a null link.
std::shared_ptr<CTextField> fromString(ITextProcessor* owner, const QString& text);

} // namespace GTextField
