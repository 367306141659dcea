/*
 * Converts field text between its typed and stored forms, and wraps input controls so that they
 * refuse the characters the store reserves. Both wrapper makers go through one template, which
 * differs by wrapper and control type alone.
 */
#include "careerdata/GIsisFields.h"

#include "careerdata/CNoIsisForbiddenChars.h"
#include "core/ErrorGuard.h"
#include "core/QXUTIL.h"
#include "generation/GRtfSpec.h"
#include "wizard/CNullSemanticMistake.h"
#include "wizard/CVRestrictedCombobox.h"
#include "wizard/CVRestrictedTextbox.h"

namespace {

// The procedure name is passed in so that an error is reported under the public function that was
// called.
template <class Wrapper, class Control>
std::shared_ptr<Wrapper> makeRestricted(const char* procedure, Control* control,
                                        std::shared_ptr<ISemanticMistake>& check)
{
    // Made outside the guarded block, so the caller gets an object, not null, even when the set-up
    // fails.
    auto wrapper = std::make_shared<Wrapper>();
    guarded("GIsisFields", procedure, [&] {
        // The new check is stored in the caller's own variable, so a second control made with that
        // variable shares it.
        if (!check)
            check = std::make_shared<CNullSemanticMistake>();
        wrapper->Create(control, std::make_shared<CNoIsisForbiddenChars>(), check);
    });
    return wrapper;
}

} // namespace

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
        // The cut comes before decoding, so whatever follows the NUL is dropped undecoded.
        const qsizetype nul = text.indexOf(QChar(0));
        const QString cut = nul < 0 ? text : text.left(nul);
        return GRtfSpec::decodeEvilChars(QXUTIL::DecodeIsisEvilChars(cut));
    });
}

std::shared_ptr<CVRestrictedTextbox> makeIsisRestrictedTextBox(QWidget* rTextBox,
                                                               std::shared_ptr<ISemanticMistake>& rSemanticMistake)
{
    return makeRestricted<CVRestrictedTextbox>("makeIsisRestrictedTextBox", rTextBox, rSemanticMistake);
}

std::shared_ptr<CVRestrictedCombobox> makeIsisRestrictedComboBox(QComboBox* rCombo,
                                                                 std::shared_ptr<ISemanticMistake>& rSemanticMistake)
{
    return makeRestricted<CVRestrictedCombobox>("makeIsisRestrictedComboBox", rCombo, rSemanticMistake);
}

} // namespace GIsisFields
