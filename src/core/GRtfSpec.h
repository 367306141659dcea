#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The markup's reserved characters in stored text.
namespace GRtfSpec {

// "(", ")" and "=", and in parallel the codes 20, 19 and 18 that stand for them.
QStringList evilChars();
QList<int> evilCodes();
// "(", ")" and "=" become the characters 20, 19 and 18; a failure gives "".
QString encodeEvilChars(const QString& text);
// The reverse; a failure gives "".
QString decodeEvilChars(const QString& text);

} // namespace GRtfSpec
