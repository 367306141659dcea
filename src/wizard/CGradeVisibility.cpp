/*
 * Empties the grade subfields of a field, chosen by its tag, unless the percentage in subfield "x"
 * is above 50.
 */
#include "wizard/CGradeVisibility.h"

#include "core/CString.h"
#include "core/ErrorGuard.h"
#include "core/GMath.h"

namespace {

void zapSubField(CString& field, const char* letter)
{
    guarded("CGradeVisibility", "zapSubField",
            [&] { field.setSubField(QString::fromLatin1(letter), QString()); });
}

} // namespace

void CGradeVisibility::setIt(CString& isisField, int eFieldTag)
{
    guarded("CGradeVisibility", "setIt", [&] {
        // Exactly 50 does not return here, so its grades are emptied, while 50.1 keeps them.
        if (GMath::toDouble(isisField.SubField(QStringLiteral("x"))) > 50)
            return;
        if (eFieldTag == 40 || eFieldTag == 42) {
            zapSubField(isisField, "g");
            zapSubField(isisField, "o");
        } else if (eFieldTag == 41) {
            // Tag 41 loses two more subfields; tags other than these three are left as they are.
            for (const char* letter : {"g", "o", "m", "n"})
                zapSubField(isisField, letter);
        }
    });
}
