#pragma once

#include <QtGlobal>

// The main window's view state: which panel shows. Every value is stored by the
// state holder; only some have a panel.
enum EAppViewState : qint32 {
    avsNone = 0,
    avsResumeFormats = 1,
    avsStartHere = 6,
    avsHelp = 7,
    avsHelpWhatIsCareerLog = 10,
    avsHelpFillCareerLog = 11,
    avsHelpCreateResume = 12,
    avsHelpEditResume = 13,
    avsHelpAnswerAdvert = 14,
    avsHelpUpload = 15,
    avsHelpSearch = 16,
    avsCareerLog = 17,
    avsResumes = 18,
    avsMailingLabels = 19,
    avsTargetCompanies = 20,
    avsTargetCompany = 21,
    avsViewCompanies = 22,
    avsSearchCompanies = 23,
    avsEditor = 24,
    avsOnlineDegree = 25,
    avsMultiUser = 26,
    avsOptions = 27,
    avsResumeFormatsToo = 8433,
};
