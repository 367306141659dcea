// The companies database from outside (a folder given with --companies-db):
// its master, cross-reference and inverted files opened, browsed, searched and
// every company shown. The input is three files: two length-prefixed parts
// (FuzzSupport::split), the master file and the rest, whose own split gives the
// cross-reference file and the inverted file.
#include "FuzzSupport.h"

#include "companies/CCompanyDb.h"
#include "companies/CSearchHits.h"
#include "core/CSet.h"
#include "core/GVariant.h"
#include "platform/isis/IsisLib.h"
#include "services/CCompany.h"
#include "services/CHits.h"
#include "services/GModalHook.h"

#include <QApplication>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A database that cannot be opened is told in a box: nobody is there to answer.
    static const bool quiet = [] {
        FuzzSupport::application<QApplication>("fuzz_companies_db");
        GModalHook::install([](const GModalHook::Request&) { return 7; });
        return true;
    }();
    Q_UNUSED(quiet);
    static const int isis = IsisAppNew();

    QByteArray mst, rest, xrf, ifp;
    FuzzSupport::split(FuzzSupport::bytes(data, size), mst, rest);
    FuzzSupport::split(rest, xrf, ifp);
    const QString base = FuzzSupport::path(QStringLiteral("emp"));
    if (!FuzzSupport::writeFile(base + QStringLiteral(".mst"), mst)
        || !FuzzSupport::writeFile(base + QStringLiteral(".xrf"), xrf)
        || !FuzzSupport::writeFile(base + QStringLiteral(".ifp"), ifp))
        return 0;

    auto db = std::make_shared<CCompanyDb>(base);
    db->Create(isis);
    if (!db->IsDbOk())
        return 0;
    const QVariantList sectors = GVariant::elements(db->ListOfSectors());
    GVariant::elements(db->ListOfStates());
    db->CompaniesPerSector();
    // Browsing along the link fields, both ways, a few steps past the ends.
    db->MoveToFirstCompany();
    for (int i = 0; i < 6; ++i) {
        db->CurrentCompany();
        db->CurrentCompanyName();
        db->MoveToNextCompany();
    }
    db->MoveToLastCompany();
    db->MoveToPreviousCompany();
    if (!sectors.isEmpty())
        db->MoveToSector(sectors.front().toString());
    for (qint32 mfn = 0; mfn < 8; ++mfn)
        db->MapMfnToName(mfn);

    // The ranked search and the wizard's filters over its hits.
    for (const QString& words : {QStringLiteral("software"), QStringLiteral("madrid")}) {
        db->Search(words);
        db->MoveToFirstHit();
        for (qint32 i = 0; i < std::min(db->HitCount(), 4); ++i) {
            db->CurrentHit();
            db->MoveToNextHit();
        }
        CSearchHits hits;
        hits.Create(isis, db->Space(), CCompanyDb::kHitShelf, CCompanyDb::translate(words));
        auto all = std::make_shared<CSet>();
        for (int code = 1; code <= 3; ++code)
            all->Add(code);
        hits.FilterByStateAndSector(all, all);
        hits.FilterBySalesAndEmployees(1000, 1, 500, 1, false, false);
        FUZZ_CHECK(hits.SalesAndEmployeesCount() <= hits.StateAndSectorCount());
        FUZZ_CHECK(hits.StateAndSectorCount() <= hits.RawCount());
    }
    return 0;
}
