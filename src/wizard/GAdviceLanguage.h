#pragma once

// The language of the writing advice: Spanish in every edition but the United
// States ones, which keep the English texts, pronouns and dictionary.
namespace GAdviceLanguage {

// True when the advice speaks Spanish.
bool spanish();
// The string-table entry of an advice text (page texts and headings, the
// no-error page, the spelling report, the question at the profile's limit) in
// the advice's language.
int textId(int id);
// The string-table entry naming the spelling lexicon ("^n…^t<file>").
int lexiconId();

} // namespace GAdviceLanguage
