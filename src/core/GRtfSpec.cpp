/*
 * Forwards to QXUTIL for the reserved characters, their codes and both text conversions; the
 * conversions run inside guarded, while the two lists are fetched directly.
 */
#include "core/GRtfSpec.h"

#include "core/ErrorGuard.h"
#include "core/QXUTIL.h"

namespace GRtfSpec {

QStringList evilChars() { return QXUTIL::RTFEvilChars(); }
QList<int> evilCodes() { return QXUTIL::RTFEvilCodes(); }

QString encodeEvilChars(const QString& text)
{
    return guarded("GRtfSpec", "encodeEvilChars", QString(),
                   [&] { return QXUTIL::EncodeRTFEvilChars(text); });
}

QString decodeEvilChars(const QString& text)
{
    return guarded("GRtfSpec", "decodeEvilChars", QString(),
                   [&] { return QXUTIL::DecodeRTFEvilChars(text); });
}

} // namespace GRtfSpec
