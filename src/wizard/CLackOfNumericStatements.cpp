/*
 * Passes a text at its first word that reads as a number; a text without words fails.
 */
#include "wizard/CLackOfNumericStatements.h"

#include "core/GMath.h"
#include "wizard/GSemanticMistakes.h"

bool CLackOfNumericStatements::passes(const QString& text)
{
    for (const QString& word : GSemanticMistakes::words(text)) {
        if (GMath::readsAsNumber(word))
            return true;
    }
    return false;
}
