#pragma once

#include "model/dispatches/EDispatchType.h"

#include <QList>
#include <QString>
#include <optional>

// What a dispatch keeps in its ini file. A text the dispatch never set is held
// as no value (its key is removed on writing); a text read from a file is always
// set, empty when the file had none.
struct CDispatchRecord {
    QString name;
    EDispatchType type = dtNone;
    std::optional<QString> createDate;
    std::optional<QString> printDate;
    // The log of e-mails sent, in its ISIS text form (CEmailLogs).
    QString emailLog;
    qint32 labelId = 0;
    std::optional<QString> referenceCode;
    std::optional<QString> jobTitle;
    std::optional<QString> companyName;
    // Line breaks held as "\par ".
    std::optional<QString> address;
    std::optional<QString> contactName;
    std::optional<QString> contactPosition;
    // Kept since the documents are made again from the ini: where the offer was
    // published and the letter's salutation (files written before have neither).
    std::optional<QString> postedIn;
    std::optional<QString> greeting;
    std::optional<QString> themeKey;
    // The career-log selection in its text form (CIsisPointers).
    QString dataSelection;
    // A database dispatch's target companies in their order, and the record
    // number of the current one (0: none).
    struct Company {
        qint32 mfn = 0;
        QString name;
        bool operator==(const Company& other) const { return mfn == other.mfn && name == other.name; }
    };
    QList<Company> companies;
    qint32 currentCompany = 0;
};
