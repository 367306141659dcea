// Reading a dispatch folder of the older form: a small ISIS database named after
// the dispatch ("h": dates, label sheet and type; "txt": recipient and job offer;
// "lnk": the companies of a database dispatch) beside the two documents.

#include "dispatch/CDispatch.h"

#include "core/CString.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "model/careerdata/GIsis.h"
#include "model/dispatches/CDispatchRecord.h"
#include "model/dispatches/GDispatchFiles.h"
#include "platform/isis/IsisLib.h"
#include "platform/isis/IsisSearch.h"
#include "services/CCompanies.h"
#include "services/GApp.h"
#include "services/GCompany.h"
#include "services/GFileSystem.h"
#include "services/ICompanyDB.h"

namespace {

// Loads an older dispatch into this object's own fields, writes them out as a record and clears
// the object again, so whatever dispatch was open in it is gone afterwards. The header is read
// first because its type decides which record holds the recipients. All records are read through
// this one shelf, so the fields of one must be taken before the next is fetched.
constexpr int Shelf = 0;

// A field's first occurrence as the older reader's fixed buffer held it.
QString fieldText(int space, int tag, int limit)
{
    return GString::upToNul(GIsis::getOcc(space, tag, 1, Shelf).left(limit));
}

// Gives the number of the record now on the shelf, so it must be called before another record is
// read. For a single recipient, the number of the "txt" record itself becomes the company's
// number.
int recordNumber(int space)
{
    IsisLeader leader;
    IsisRecLeaderMap(space, Shelf, leader);
    return leader.mfn;
}

} // namespace

// Returns true once the folder has been tried, even if its database or header could not be read;
// in that case no record is written.
bool CDispatch::convertToIni(const QString& sName)
{
    return guarded("CDispatch", "convertToIni", false, [&] {
        // Folder names come from the disk: only a plain name becomes a path.
        if (m_space <= 0 || !GFileSystem::isValidFileOrFolderName(sName))
            return false;
        // folder() takes no argument, so the name has to be set before the path is asked for.
        m_name = sName;
        const QString dir = folder();
        const QString base = dir + QLatin1Char('/') + sName;
        const QString fst = dir + QStringLiteral("/dispatch.fst");
        // An existing field selection table is left as it is; a missing one is written before the
        // space is pointed at it.
        if (!GFileSystem::FileExists(fst))
            GFileSystem::saveStringToFile(fst, GString::rcFile(590, QStringLiteral("FST")), true);
        IsisSpaIf(m_space, base);
        IsisSpaFst(m_space, fst);
        bool headerRead = false;
        if (IsisSpaMf(m_space, base) != 0) {
            clearAll();
            m_hasValidDispatch = false;
        } else if (GIsis::isisGetReg(m_hIsisApp, m_space, Shelf, QStringLiteral("h")) != 0) {
            clearAll();
        } else {
            headerRead = true;
            m_name = sName;
            const CString dates(fieldText(m_space, 910, 256));
            m_printDate = dates.SubField(QStringLiteral("e"));
            m_createDate = dates.SubField(QStringLiteral("g"));
            m_labelId = fieldText(m_space, 920, 256).trimmed().toInt();
            m_type = EDispatchType(fieldText(m_space, 998, 2).trimmed().toInt());

            auto companies = std::make_shared<CCompanies>();
            if (m_type != dtDatabase) {
                if (GIsis::isisGetReg(m_hIsisApp, m_space, Shelf, QStringLiteral("txt")) == 0) {
                    const QString company = fieldText(m_space, 10, 80);
                    companies->Add(GCompany::makeCompany(company, recordNumber(m_space)));
                    m_companyName = company;
                    m_referenceCode = fieldText(m_space, 20, 256);
                    m_jobTitle = fieldText(m_space, 22, 256);
                    m_contactName = fieldText(m_space, 16, 256);
                    m_contactPosition = fieldText(m_space, 17, 256);
                    m_address = fieldText(m_space, 11, 256);
                    m_postedIn = fieldText(m_space, 23, 256);
                }
            } else if (GIsis::isisGetReg(m_hIsisApp, m_space, Shelf, QStringLiteral("lnk")) == 0) {
                const int count = IsisRecFieldOcc(m_space, Shelf, 711);
                for (int occ = 1; occ <= count; ++occ) {
                    const qint32 mfn = GIsis::getOcc(m_space, 711, occ, Shelf).left(80).trimmed().toInt();
                    // Without a company database the entry keeps its number and gets an empty
                    // name.
                    const QString name = m_companyDb ? m_companyDb->MapMfnToName(mfn) : QString();
                    companies->Add(GCompany::makeCompany(name, mfn));
                }
            }
            companies->MoveToFirst();
            m_companies = companies;
            // Built only after the companies and recipient fields are in place.
            m_addressList = makeAddressList();
            readDocs();
            m_hasValidDispatch = true;
            m_isDirty = false;
        }
        // storedRecord() has to run before clearAll(), while the fields still hold what was read.
        if (headerRead)
            GDispatchFiles::write(GApp::DispatchPath(), storedRecord());
        clearAll();
        return true;
    });
}
