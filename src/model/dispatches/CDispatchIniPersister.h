#pragma once

#include "model/dispatches/IDispatchPersister.h"

#include <QStringList>
#include <memory>
#include <vector>

class CIniFile;

// A dispatch's data in its ini file: sections "meta", "main", "dates",
// "emailRecipients", "mailingLabels", "targetCompanies" (database dispatches
// only), "jobOffer" and "documentFormat", written in that order. A value the dispatch never set is written as no value, which
// removes its key; an empty text is written as "key=".
class CDispatchIniPersister : public IDispatchPersister {
public:
    CDispatchIniPersister();
    ~CDispatchIniPersister() override;

    void save(const CDispatchRecord& record, const QString& path) override;
    // The same, all values in one replacement of the file; False (the file as it
    // was, the reason in GSafeFile::lastReason) when it could not be written.
    // With sections, only the values of those sections.
    static bool write(const CDispatchRecord& record, const QString& path, const QStringList& sections = {});
    void load(CDispatchRecord& record, const QString& name, const QString& path) override;
    // What save would write, as one text: equal texts mean an equal ini.
    static QString state(const CDispatchRecord& record);

private:
    struct IniValue;
    // Everything the ini holds of the dispatch, in the order it is written.
    static std::vector<IniValue> iniValues(const CDispatchRecord& record);

    std::unique_ptr<CIniFile> m_ini;
};
