#pragma once

// The kinds of dispatch, as stored in the ini file's "type".
enum EDispatchType : int {
    dtDatabase = 0,           // a list of companies of the companies database
    dtAnswerToPost = 1,       // answer to a job offer
    dtDirectSolicitation = 2, // unsolicited application
    dtQuick = 3,
    dtNone = 4,               // the null dispatch
    dtSingleExternal = 5,
    dtExternalWantAd = 6,
    dtTolvanter = 7,          // one step: résumé given, no wizard
};

// Whether a dispatch of the type writes to a recipient of its own (a company and
// its address), so that mailing labels can be printed for it.
inline bool dispatchTypeHasRecipient(int type)
{
    return type == dtDatabase || type == dtAnswerToPost || type == dtDirectSolicitation || type == dtSingleExternal
        || type == dtExternalWantAd;
}

// The two documents of a dispatch.
enum EDocType : int {
    dtResume = 0,
    dtCoverLetter = 1,
};
