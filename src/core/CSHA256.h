#pragma once

#include <QString>

// SHA-256 digest of a text.
class CSHA256 {
public:
    // 64 lower-case hexadecimal digits. Each character gives one byte: the low byte of
    // its UTF-16 code (so characters above 255 keep only that byte).
    QString SHA256(const QString& sMessage) const;
};
