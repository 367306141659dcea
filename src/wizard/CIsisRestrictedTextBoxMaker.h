#pragma once

#include "core/IVariantFunctor.h"

#include <QHash>
#include <memory>

class ISemanticMistake;
class QObject;

// Maps a text box (a QWidget* in a Variant) to its restricted wrapper, with the
// writing check registered for that box or the always-passing one.
class CIsisRestrictedTextBoxMaker : public IVariantFunctor {
public:
    CIsisRestrictedTextBoxMaker();
    void AddSpecialCase(QObject* control, std::shared_ptr<ISemanticMistake> rMistake);
    QVariant exe(const QVariant& aVariant) override;

protected:
    virtual const char* moduleName() const { return "CIsisRestrictedTextBoxMaker"; }
    // The check for a control: its own or the default.
    std::shared_ptr<ISemanticMistake> checkFor(QObject* control) const;

private:
    QHash<QObject*, std::shared_ptr<ISemanticMistake>> m_specialCases;
    std::shared_ptr<ISemanticMistake> m_default;
};
