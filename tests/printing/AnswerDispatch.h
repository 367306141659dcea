#pragma once

#include "dispatch/CDispatch.h"
#include "dispatch/CNewDispatchData.h"

#include <QString>

// Finishes dispatch (created, not yet holding one) as an answer to an offer on
// label sheet 1, as the new-dispatch wizard hands it over.
inline void finishAnswerDispatch(CDispatch& dispatch, const QString& name, const QString& resume,
                                 const QString& cover, const QString& company = QString())
{
    CNewDispatchData d;
    d.Name = name;
    d.DispatchType = dtAnswerToPost;
    d.LabelId = 1;
    d.Resume = resume;
    d.Cover = cover;
    d.CompanyName = company;
    dispatch.onNewDispatchFinished(d);
}
