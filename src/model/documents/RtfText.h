#pragma once

#include <QString>

// Small pieces of RTF text shared by the document model's writers.
namespace RtfText {

inline const QString& crlf()
{
    static const QString s = QStringLiteral("\r\n");
    return s;
}

// A whole number rounded the way the model rounds lengths: halves to the even neighbour.
qint32 roundHalfEven(double value);

} // namespace RtfText
