#include "model/careerdata/GIsisFields.h"

#include "core/ErrorGuard.h"
#include "core/GRtfSpec.h"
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
        const qsizetype nul = text.indexOf(QChar(0));
        const QString cut = nul < 0 ? text : text.left(nul);
        return GRtfSpec::decodeEvilChars(QXUTIL::DecodeIsisEvilChars(cut));
    });
}

} // namespace GIsisFields
