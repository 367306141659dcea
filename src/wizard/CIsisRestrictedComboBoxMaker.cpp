/*
 * Wraps the combo box held in a variant, using the check that the base class finds for that
 * control, and returns the wrapper in a variant.
 */
#include "wizard/CIsisRestrictedComboBoxMaker.h"

#include "core/ErrorGuard.h"
#include "wizard/CVRestrictedCombobox.h"
#include "wizard/GIsisRestrictedFields.h"

#include <QComboBox>

QVariant CIsisRestrictedComboBoxMaker::exe(const QVariant& aVariant)
{
    return guarded("CIsisRestrictedComboBoxMaker", "IVariantFunctor_exe", QVariant(), [&] {
        auto* combo = qobject_cast<QComboBox*>(aVariant.value<QObject*>());
        auto check = checkFor(combo);
        return GVariant::fromObject(GIsisFields::makeIsisRestrictedComboBox(combo, check));
    });
}
