#include "wizard/CShortText.h"

#include "core/QXUTIL.h"

bool CShortText::passes(const QString& text)
{
    return QXUTIL::TrimEx(text).size() > m_textSize;
}
