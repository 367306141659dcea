#pragma once

#include "wizard/CIsisRestrictedTextBoxMaker.h"

// The same for combo boxes (a QComboBox* in a Variant).
class CIsisRestrictedComboBoxMaker : public CIsisRestrictedTextBoxMaker {
public:
    QVariant exe(const QVariant& aVariant) override;

protected:
    const char* moduleName() const override { return "CIsisRestrictedComboBoxMaker"; }
};
