#pragma once

#include "model/careerdata/IAddressRules.h"
#include "model/careerdata/INameRules.h"

#include <QString>

class CString;
class QWidget;

// A name or a postal address typed whole is split by the edition's rules and,
// when the split is doubtful or the caller asks for it, shown for correction in
// the details window. The parts go into the field's subfields; its other
// subfields stay. Without rules, the running edition's serve.
namespace GParseAndConfirm {

// Subfields d, n, a, s. Accepted corrections replace the parsed parts; a cancel keeps them.
void name(const QString& typed, CString& field, bool forceWindow, QWidget* owner = nullptr,
          NameRulesSource rules = {});
// Subfields s, z, v, p, c (street, ZIP code, city, state, country).
void address(const QString& typed, CString& field, bool forceWindow, QWidget* owner = nullptr,
             AddressRulesSource rules = {});

} // namespace GParseAndConfirm
