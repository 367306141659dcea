#include "CompanyFixture.h"
#include "companies/CCompanyDb.h"
#include "core/CMap.h"
#include "core/GCodePage.h"
#include "core/CString.h"
#include "core/GString.h"
#include "platform/isis/IsisFormat.h"
#include "services/CCompanyDbObserverNull.h"
#include "services/GApp.h"
#include "TestSupport.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Counts what the database tells its observers.
class Counter : public CCompanyDbObserverNull {
public:
    void CompanyChanged(ICompanyDB&) override { ++companyChanged; }
    void FinishedNewSearch(ICompanyDB&) override { ++finished; }
    void HitChanged(ICompanyDB&, bool) override { ++hitChanged; }
    int companyChanged = 0;
    int finished = 0;
    int hitChanged = 0;
};

CompanyFixture::Record linked(CompanyFixture::Record r, const QString& links)
{
    r.push_back({711, links});
    return r;
}

QByteArray GCodePageBytes(const QString& text) { return GCodePage::toAnsi(text); }

int boxesOfKind(const QString& kind)
{
    int n = 0;
    for (const auto& r : TestSupport::modalRequests())
        n += r.kind == kind ? 1 : 0;
    return n;
}

class CompanyDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedOrder = GApp::Order();
        GApp::setOrder(711);
    }
    void TearDown() override { GApp::setOrder(m_savedOrder); }
    CompanyFixture fixture;

private:
    qint32 m_savedOrder = 0;
};

} // namespace

TEST_F(CompanyDb, BrowsesAlongTheLinkFieldsOfTheChosenOrder)
{
    // Order by name: Alfa, Beta, Gamma; Gamma's next finds nothing.
    ASSERT_TRUE(fixture.write({linked(CompanyFixture::company(QStringLiteral("Gamma")), "^nID=99^pID=3"),
                               linked(CompanyFixture::company(QStringLiteral("Alfa")), "^nID=3^pID=1"),
                               linked(CompanyFixture::company(QStringLiteral("Beta"), {}, 2), "^nID=1^pID=2")},
                              QStringLiteral("ID=2"), QStringLiteral("ID=1")));
    auto db = fixture.open();
    ASSERT_TRUE(db->IsDbOk());
    auto counter = std::make_shared<Counter>();
    db->subscribeObserver(counter);

    const struct {
        void (CCompanyDb::*move)();
        const char* name;
        const char* current;
    } steps[] = {
        {&CCompanyDb::MoveToFirstCompany, "first", "Alfa"},  {&CCompanyDb::MoveToNextCompany, "next", "Beta"},
        {&CCompanyDb::MoveToNextCompany, "next", "Gamma"},   {&CCompanyDb::MoveToNextCompany, "next", "Gamma"},
        {&CCompanyDb::MoveToPreviousCompany, "previous", "Beta"}, {&CCompanyDb::MoveToLastCompany, "last", "Gamma"},
        {&CCompanyDb::MoveToPreviousCompany, "previous", "Beta"},
    };
    int i = 0;
    for (const auto& s : steps) {
        ((*db).*s.move)();
        EXPECT_EQ(db->CurrentCompanyName(), QString::fromLatin1(s.current)) << "step " << i << " " << s.name;
        ++i;
    }
    // A move that finds nothing is told all the same.
    EXPECT_EQ(counter->companyChanged, i);

    EXPECT_EQ(db->SectorId(QStringLiteral("Seguros")), QStringLiteral("2"));
    EXPECT_EQ(db->SectorId(QStringLiteral("Pesca")), QString());
    db->MoveToFirstCompany();
    db->MoveToSector(QStringLiteral("Seguros"));
    EXPECT_EQ(db->CurrentCompanyName(), QStringLiteral("Beta"));
    EXPECT_EQ(db->CurrentCompanyMfn(), QStringLiteral("3"));
    EXPECT_EQ(db->CurrentSectorName(), QStringLiteral("Seguros"));
    db->MoveToSector(QStringLiteral("Pesca"));
    EXPECT_EQ(db->CurrentCompanyName(), QStringLiteral("Beta"));
    EXPECT_EQ(db->MapMfnToName(2), QStringLiteral("Alfa"));
    EXPECT_EQ(db->MapMfnToName(77), QString());
}

TEST_F(CompanyDb, ShowsARecordAsRtfWithGroupedFiguresAndTheDayCaptionOnce)
{
    ASSERT_TRUE(fixture.write({CompanyFixture::company(QStringLiteral("Aceros {Norte}"), QStringLiteral("Forja"), 1, 1,
                                                       QStringLiteral("1234567"), QStringLiteral("12"))}));
    auto db = fixture.open();
    qint32 space = 0, shelf = 0;
    const QByteArray first = db->FormatRecord(1, space, shelf);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(first.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    EXPECT_TRUE(first.endsWith('\0'));
    EXPECT_TRUE(first.contains("Aceros \\{Norte\\}")) << "braces of the name escaped";
    EXPECT_TRUE(first.contains(GCodePageBytes(GString::rcString(9852))));
    EXPECT_TRUE(first.contains(QLocale().toString(1234567).toLatin1() + " (" +
                               GCodePageBytes(GString::rcString(9856)) + ")"));
    EXPECT_TRUE(first.contains(" 12\\cell"));
    EXPECT_TRUE(first.contains("Banca")) << "the sector's name";
    EXPECT_FALSE(first.contains(GCodePageBytes(GString::rcString(9854)))) << "no contacts section without contacts";
    const QByteArray second = db->FormatRecord(1, space, shelf);
    EXPECT_FALSE(second.contains(GCodePageBytes(GString::rcString(9852))));
}

TEST_F(CompanyDb, ADamagedDatabaseIsReportedAndStaysDisabled)
{
    ASSERT_TRUE(fixture.write({CompanyFixture::company(QStringLiteral("Alfa"))}));
    for (const char* ext : {".mst", ".xrf"}) {
        QFile f(fixture.base() + QLatin1String(ext));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("not a master file at all, just some bytes of junk");
    }
    const int before = boxesOfKind(QStringLiteral("CCompanyDb.Create"));
    auto db = fixture.open();
    EXPECT_FALSE(db->IsDbOk());
    EXPECT_EQ(boxesOfKind(QStringLiteral("CCompanyDb.Create")), before + 1);
    // The program goes on: every member answers, nothing more is shown.
    db->SearchWizard();
    db->MoveToNextCompany();
    EXPECT_EQ(db->HitCount(), 0);
    EXPECT_EQ(db->CurrentCompanyName(), QString());
    EXPECT_EQ(boxesOfKind(QStringLiteral("CCompanyDb.Create")), before + 1);

    CompanyFixture empty;
    auto missing = empty.open();
    EXPECT_FALSE(missing->IsDbOk());
    EXPECT_EQ(boxesOfKind(QStringLiteral("CCompanyDb.Create")), before + 2);
}

TEST_F(CompanyDb, TheSampleDatabaseHoldsEverySectorAndProvince)
{
    ASSERT_TRUE(fixture.writeSample(2000));
    auto db = fixture.open();
    ASSERT_TRUE(db->IsDbOk());
    EXPECT_EQ(GVariant::elements(db->ListOfSectors()).size(), 40);
    EXPECT_EQ(GVariant::elements(db->ListOfStates()).size(), 52);
    const auto perSector = db->CompaniesPerSector();
    int total = 0;
    for (const QVariant& sector : GVariant::elements(perSector->Keys()))
        total += perSector->Item(sector).toInt();
    EXPECT_EQ(total, 2000);
    EXPECT_EQ(db->CompaniesPerSector(), perSector) << "built once";

    // By sales, each next company sells at least as much (those that publish none first).
    GApp::setOrder(715);
    db->MoveToFirstCompany();
    auto sales = [&] {
        QString text;
        IsisRecField(db->Space(), CCompanyDb::kBrowseShelf, 110, 1, text, 50);
        return text.toInt();
    };
    int previous = sales();
    for (int i = 0; i < 100; ++i) {
        db->MoveToNextCompany();
        EXPECT_GE(sales(), previous) << db->CurrentCompanyMfn().toStdString();
        previous = sales();
    }
    db->Search(QStringLiteral("software"));
    EXPECT_GT(db->HitCount(), 0);
    EXPECT_FALSE(db->CurrentHit().isEmpty());
}

// The sample companies' addresses, on the company card, the letters and the
// labels, in the Spanish way: the postcode before the town, the province in
// brackets where it is not the town's name.
TEST_F(CompanyDb, TheSampleCompaniesAddressesAreWrittenTheSpanishWay)
{
    ASSERT_TRUE(fixture.writeSample(120));
    auto db = fixture.open();
    ASSERT_TRUE(db->IsDbOk());
    const int space = db->Space();
    const int shelf = db->TempShelf();
    const auto formatted = [&](int mfn, int format) {
        QString out;
        IsisRecRead(space, shelf, mfn);
        IsisSpaPftCisis(space, GString::rcFile(format, QStringLiteral("PFT")));
        IsisRecFormatCisis(space, shelf, out, 8192);
        // The card's format again, as every other user of the space leaves it.
        IsisSpaPftCisis(space, GString::rcFile(600, QStringLiteral("PFT")));
        return GString::upToNul(out);
    };
    const auto field = [&](int tag, const QString& subfield = QString()) {
        QString text;
        IsisRecField(space, shelf, tag, 1, text, 500);
        text = GString::upToNul(text);
        return subfield.isEmpty() ? text : CString(text).SubField(subfield);
    };
    int inBrackets = 0;
    for (int mfn = 1; mfn <= 120; ++mfn) {
        IsisRecRead(space, shelf, mfn);
        const QString town = field(14, QStringLiteral("c"));
        const QString province = GSampleCompanies::provinces().at(field(14, QStringLiteral("p")).toInt() - 1);
        QString line = field(12) + QLatin1Char(' ') + town;
        if (province != town) {
            line += QStringLiteral(" (") + province + QLatin1Char(')');
            ++inBrackets;
        }
        SCOPED_TRACE(line.toStdString());
        EXPECT_TRUE(line.contains(QRegularExpression(QStringLiteral("^\\d{5} \\S"))));
        EXPECT_TRUE(formatted(mfn, 601).endsWith(QStringLiteral(" \\par ") + line));
        EXPECT_TRUE(formatted(mfn, 605).endsWith(QStringLiteral("\r\n") + line));
        qint32 cardSpace = 0, cardShelf = 0;
        const QString card = GCodePage::fromAnsi(db->FormatRecord(mfn, cardSpace, cardShelf));
        EXPECT_TRUE(card.contains(QStringLiteral("\\line ") + line + QStringLiteral("\\line")) ||
                    card.contains(QStringLiteral("\\line ") + line + QStringLiteral("\\cell")))
            << card.toStdString();
    }
    EXPECT_GT(inBrackets, 0);
    EXPECT_LT(inBrackets, 120);
}

TEST(CompanyDisplayFormat, Compiles)
{
    const int app = IsisAppNew();
    const int space = IsisSpaNew(app);
    EXPECT_EQ(IsisSpaPftCisis(space, GString::rcFile(600, QStringLiteral("PFT"))), 0)
        << IsisSpaFormatError(space).toStdString();
    IsisAppDelete(app);
}
