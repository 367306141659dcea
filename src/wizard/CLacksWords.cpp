/*
 * Passes a text at its first word found in the set; with no set, or no words, it fails.
 */
#include "wizard/CLacksWords.h"

#include "core/CSet.h"
#include "wizard/GSemanticMistakes.h"

CLacksWords::CLacksWords() : m_set(std::make_shared<::CSet>()) {}

bool CLacksWords::passes(const QString& text)
{
    if (!m_set)
        return false;
    for (const QString& word : GSemanticMistakes::words(text)) {
        if (m_set->Exists(word))
            return true;
    }
    return false;
}
