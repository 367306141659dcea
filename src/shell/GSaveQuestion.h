#pragma once

class CDispatchesModel;

// The question the user sees whenever the open résumé is about to be closed.
namespace GSaveQuestion {

// "Save the changes to the résumé … before closing it?": True for yes.
bool askSaveBeforeClose(const CDispatchesModel* model);

} // namespace GSaveQuestion
