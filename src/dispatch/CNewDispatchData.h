#pragma once

#include "model/dispatches/EDispatchType.h"

#include <QString>
#include <memory>

class CIsisPointers;
class ICompanies;

// Everything a finished new-dispatch wizard run collected, handed to the
// dispatch in one piece. Recipient texts are as the user typed them; the
// address keeps its line breaks as "\par ".
struct CNewDispatchData {
    QString Name;
    // The target companies (search hits of a database dispatch; empty otherwise).
    std::shared_ptr<ICompanies> Selection;
    EDispatchType DispatchType = dtNone;
    qint32 LabelId = 0;
    QString Resume; // RTF
    QString Cover;  // RTF
    QString JobTitle;
    QString RefCode;
    QString CompanyName;
    QString ContactName;
    QString ContactPosition;
    QString Address;
    QString PostedIn;
    QString Greeting;
    QString ThemeName;
    QString ThemeKey;
    std::shared_ptr<CIsisPointers> SelectedPointers;
    bool Cancel = false;
};
