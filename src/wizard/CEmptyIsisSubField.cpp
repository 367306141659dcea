#include "wizard/CEmptyIsisSubField.h"

#include "core/CString.h"

bool CEmptyIsisSubField::passes(const QString& text)
{
    if (!CString(text).SubField(m_delim).isEmpty())
        return true;
    tellErrorReporter();
    return false;
}
