/*
 * Puts an input control behind a wrapper that is given the forbidden-character rule and a writing
 * check. Both public makers are thin calls into one template and differ only in the wrapper and
 * control types and in the name reported on an error.
 */
#include "wizard/GIsisRestrictedFields.h"

#include "core/ErrorGuard.h"
#include "wizard/CNoIsisForbiddenChars.h"
#include "wizard/CNullSemanticMistake.h"
#include "wizard/CVRestrictedCombobox.h"
#include "wizard/CVRestrictedTextbox.h"

namespace {

template <class Wrapper, class Control>
std::shared_ptr<Wrapper> makeRestricted(const char* procedure, Control* control,
                                        std::shared_ptr<ISemanticMistake>& check)
{
    // Made outside the guarded block, so a failure in Create still leaves a wrapper to return.
    auto wrapper = std::make_shared<Wrapper>();
    guarded("GIsisFields", procedure, [&] {
        // The check comes by reference, so one made here also lands in the caller's variable;
        // controls bound through the same variable share it.
        if (!check)
            check = std::make_shared<CNullSemanticMistake>();
        wrapper->Create(control, std::make_shared<CNoIsisForbiddenChars>(), check);
    });
    return wrapper;
}

} // namespace

namespace GIsisFields {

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
