#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The system's own text routines (in the original, a helper library). Pure
// functions without state.
//
// Arrays: the routines that "fill a Variant" give Empty when there is nothing,
// else a QVariantList of texts. The design counts those elements from 1; in
// our Variants every array counts from 0, so element 1 is at index 0. The
// QStringList overloads give the same elements for C++ callers.
namespace QXUTIL {

// Blanks are space, tab, CR and LF.
QString TrimEx(const QString& text);
QString RTrimEx(const QString& text);
QString LTrimEx(const QString& text);

// The value of the first subfield "^" + letter (exact letter case): its
// characters up to the next "^" or the end; "" when there is none.
QString GetSubField(const QString& field, const QString& letter);
// The same for one letter taken in either case ("^p" and "^P").
QString GetSubFieldAnyCase(const QString& field, QChar letter);

// Every character of separators separates; runs of separators and separators
// at either end give no empty token.
void Parse(QVariant& result, const QString& text, const QString& separators);
QStringList Parse(const QString& text, const QString& separators);

// Non-empty and begins with "^" and an ASCII letter.
bool IsIsisFormated(const QString& text);
// Whether nothing but blanks is left once every "^" and the letter after it
// are taken away (every subfield value is empty or blank).
bool AllSubFieldsEmpty(const QString& text);

// Every occurrence of find replaced; an empty find changes nothing.
QString ReplaceString(const QString& text, const QString& find,
                      const QString& replacement = QString());

// The characters each escape replaces and, in parallel, the codes that stand for them.
QStringList IsisEvilChars();
QList<int> IsisEvilCodes();
QStringList RTFEvilChars();
QList<int> RTFEvilCodes();
// "#", "<", ">", "'", "|" and the double quote <-> the characters 30 to 25.
QString EncodeIsisEvilChars(const QString& text);
QString DecodeIsisEvilChars(const QString& text);
// "(", ")" and "=" <-> the characters 20, 19 and 18.
QString EncodeRTFEvilChars(const QString& text);
QString DecodeRTFEvilChars(const QString& text);

// For a markup leaf "(" key "=" value ")": the text after the first "=" up to
// the ")" that closes the leaf (or the end), trimmed.
QString GetValue(const QString& leaf);

// The markup's lines in order, trimmed, without empty lines and lines that
// hold only a comment (";" to the end of the line).
void PreProcessRawData(QVariant& result, const QString& markup);
QStringList PreProcessRawData(const QString& markup);

// The text without its HTML tags ("<" up to the next ">"); a "<" never closed
// is kept as text.
QString RemoveHtmlMarkup(const QString& text);

// The classic scrambling of the ASCII letters; applied twice it gives the
// text back. Stored texts depend on it, so it must never change.
QString Rot13(const QString& text);

} // namespace QXUTIL
