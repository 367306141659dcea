#include "wizard/CEmptyIsisField.h"

#include "core/CString.h"

bool CEmptyIsisField::passes(const QString& text)
{
    return !CString(text).allSubFieldsEmpty();
}
