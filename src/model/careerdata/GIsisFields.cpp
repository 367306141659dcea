#include "model/careerdata/GIsisFields.h"

#include "core/ErrorGuard.h"
#include "core/GRtfSpec.h"
#include "core/GString.h"
#include "core/QXUTIL.h"

namespace GIsisFields {

QString cleanupChars(const QString& text)
{
    return guarded("GIsisFields", "cleanupChars", QString(), [&] {
        return GRtfSpec::encodeEvilChars(QXUTIL::EncodeIsisEvilChars(QXUTIL::TrimEx(text)));
    });
}

QString decodeFieldContents(const QString& text)
{
    return guarded("GIsisFields", "decodeFieldContents", QString(), [&] {
        return GRtfSpec::decodeEvilChars(QXUTIL::DecodeIsisEvilChars(GString::upToNul(text)));
    });
}

} // namespace GIsisFields
