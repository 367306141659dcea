#pragma once

class CDispatchesModel;

// The question the user sees whenever the open résumé is about to be closed.
namespace GSaveQuestion {

enum class Answer { Save, Discard, Cancel };

// "Save the changes to the letter (the résumé, both, the dispatch) … before closing
// it?" with "Sí", "No" and "Cancelar", naming what changed.
Answer askSaveBeforeClose(const CDispatchesModel* model);
// The answer as the model's close question takes it.
void answerQuery(const CDispatchesModel* model, bool& GoAhead, bool& Cancel);

} // namespace GSaveQuestion
