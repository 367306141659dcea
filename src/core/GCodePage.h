#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, used only where a byte or a code table is part of a format or a
// rule (serializer bytes, hash inputs, character tests). Everything else is UTF-16/UTF-8.
namespace GCodePage {

// The 1252 byte of a character, or -1 when 1252 has no such character.
int ansiCode(QChar c);
// The character of a 1252 byte (the five unassigned bytes map to U+0081 and the like,
// as the system conversion does, so every byte round-trips).
QChar fromAnsiCode(unsigned char code);

// One byte per character; a character 1252 lacks becomes '?'.
QByteArray toAnsi(const QString& text);
QString fromAnsi(const QByteArray& bytes);
// Text read from a file or archive: UTF-8 when the bytes are valid UTF-8, else
// one character per byte by 1252.
QString decodeText(const QByteArray& bytes);

// Whether every character of the text exists in 1252.
bool isAnsi(const QString& text);

} // namespace GCodePage
