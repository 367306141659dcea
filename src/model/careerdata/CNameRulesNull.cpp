/*
 * Leaves the raw name unread: the parts are empty strings and IsWeird is true whether or not
 * analize was called.
 */
#include "model/careerdata/CNameRulesNull.h"

void CNameRulesNull::analize(const QString&) {}
QString CNameRulesNull::FirstName() const { return {}; }
QString CNameRulesNull::LastName() const { return {}; }
QString CNameRulesNull::Treatment() const { return {}; }
QString CNameRulesNull::SUFFIX() const { return {}; }
bool CNameRulesNull::IsWeird() const { return true; }
QVariant CNameRulesNull::Treatments() const { return 0; }
QVariant CNameRulesNull::Suffixes() const { return 0; }
