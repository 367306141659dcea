/*
 * Turns a widget held in a variant into a restricted wrapper around it. Checks are registered per
 * control with AddSpecialCase, which has to come before exe handles that control, as exe looks the
 * check up at once.
 */
#include "wizard/CIsisRestrictedTextBoxMaker.h"

#include "core/ErrorGuard.h"
#include "wizard/CNullSemanticMistake.h"
#include "wizard/CVRestrictedTextbox.h"
#include "wizard/GIsisRestrictedFields.h"

#include <QWidget>

CIsisRestrictedTextBoxMaker::CIsisRestrictedTextBoxMaker()
    : m_default(std::make_shared<CNullSemanticMistake>())
{
}

void CIsisRestrictedTextBoxMaker::AddSpecialCase(QObject* control, std::shared_ptr<ISemanticMistake> rMistake)
{
    // A second check for the same control replaces the first.
    guarded(moduleName(), "AddSpecialCase",
            [&] { m_specialCases.insert(control, std::move(rMistake)); });
}

std::shared_ptr<ISemanticMistake> CIsisRestrictedTextBoxMaker::checkFor(QObject* control) const
{
    const auto it = m_specialCases.constFind(control);
    // A control registered with a null check also gets the default, so the result is never null.
    return it != m_specialCases.constEnd() && *it ? *it : m_default;
}

QVariant CIsisRestrictedTextBoxMaker::exe(const QVariant& aVariant)
{
    return guarded("CIsisRestrictedTextBoxMaker", "IVariantFunctor_exe", QVariant(), [&] {
        auto* box = qobject_cast<QWidget*>(aVariant.value<QObject*>());
        auto check = checkFor(box);
        return GVariant::fromObject(GIsisFields::makeIsisRestrictedTextBox(box, check));
    });
}
