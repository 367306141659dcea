/*
 * Passes a trimmed text up to and including the limit, which starts at 0.
 */
#include "wizard/CLongText.h"

#include "core/QXUTIL.h"

bool CLongText::passes(const QString& text)
{
    return QXUTIL::TrimEx(text).size() <= m_textSize;
}
