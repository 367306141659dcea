#pragma once

#include <QString>

// The markup's reserved characters in stored text.
namespace GRtfSpec {

// "(", ")" and "=" become the characters 20, 19 and 18; a failure gives "".
QString encodeEvilChars(const QString& text);
// The reverse; a failure gives "".
QString decodeEvilChars(const QString& text);

} // namespace GRtfSpec
