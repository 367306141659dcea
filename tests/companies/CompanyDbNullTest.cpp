#include "services/CCompanyDbNull.h"
#include "services/CCompanyDbObserverNull.h"
#include "services/CCompanyDbObservers.h"
#include "services/CHits.h"
#include "core/CException.h"
#include "core/CMap.h"
#include "services/GApp.h"
#include "TestSupport.h"

#include <QListWidget>
#include <gtest/gtest.h>

TEST(CCompanyDbNull, AnswersNothingWhateverIsAsked)
{
    CCompanyDbNull db;
    const qint32 saved = GApp::Order();
    GApp::setOrder(715);
    db.setOrder(712);
    EXPECT_EQ(db.Order(), 711);
    GApp::setOrder(saved);

    db.Create(1);
    db.Search(QStringLiteral("ingeniería"));
    db.SetCurrentHit(3);
    db.MoveToNextHit();
    db.MoveToLastCompany();
    EXPECT_FALSE(db.HasSearches());
    EXPECT_FALSE(db.HasHits());
    EXPECT_EQ(db.HitCount(), 0);
    EXPECT_TRUE(db.IsDbOk());
    EXPECT_TRUE(db.isNull());
    EXPECT_EQ(db.Space(), 0);
    EXPECT_EQ(db.TempShelf(), 0);
    EXPECT_EQ(db.MapMfnToName(4), QString());
    qint32 space = 7, shelf = 8;
    EXPECT_TRUE(db.FormatRecord(1, space, shelf).isEmpty());
    EXPECT_EQ(space, 7);
    EXPECT_EQ(shelf, 8);
    // Empty, not arrays of no element.
    EXPECT_FALSE(db.ListOfSectors().isValid());
    EXPECT_FALSE(db.ListOfStates().isValid());

    auto hits = db.ReturnHits(QStringLiteral("x"), true);
    EXPECT_EQ(hits->Count(), 0);
    EXPECT_EQ(hits->MaxScore(), 0);
    EXPECT_NE(hits, db.ReturnHits(QStringLiteral("x"), true));
    auto sectors = db.CompaniesPerSector();
    EXPECT_EQ(sectors->Count(), 0);
    EXPECT_NE(sectors, db.CompaniesPerSector());

    QListWidget box;
    box.addItem(QStringLiteral("kept"));
    db.FillListboxWithHits(&box);
    EXPECT_EQ(box.count(), 1);
}

TEST(CCompanyDbNull, IsWhatTheApplicationHandsOut)
{
    auto first = GApp::CompanyDb(1);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isNull());
    EXPECT_NE(first, GApp::CompanyDb(1));
}

namespace {
// Records what it heard; can be told to fail.
class RecordingObserver : public CCompanyDbObserverNull {
public:
    RecordingObserver(QStringList& log, QString name, bool fails = false)
        : m_log(log), m_name(std::move(name)), m_fails(fails) {}
    void HitChanged(ICompanyDB&, bool fSetCurrentHit) override
    {
        m_log << m_name + (fSetCurrentHit ? QStringLiteral(":set") : QStringLiteral(":moved"));
        if (m_fails)
            raiseError(5, QStringLiteral("test"), QStringLiteral("observer fails"));
    }

private:
    QStringList& m_log;
    QString m_name;
    bool m_fails;
};
} // namespace

TEST(CCompanyDbObservers, PassesNotificationsInOrderAndStopsAtAFailure)
{
    TestSupport::ReportRecorder recorder;
    CCompanyDbNull db;
    QStringList log;
    CCompanyDbObservers observers;
    observers.HitChanged(db, true); // none: nothing happens
    observers.Add(std::make_shared<RecordingObserver>(log, QStringLiteral("a")), QStringLiteral("first"));
    observers.Add(std::make_shared<RecordingObserver>(log, QStringLiteral("b"), true));
    observers.Add(std::make_shared<RecordingObserver>(log, QStringLiteral("c")));
    observers.Add(std::make_shared<RecordingObserver>(log, QStringLiteral("dup")), QStringLiteral("first"));
    EXPECT_EQ(observers.Count(), 3);
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("CCompanyDbObservers"), QStringLiteral("Add")));

    observers.HitChanged(db, false);
    EXPECT_EQ(log, QStringList({QStringLiteral("a:moved"), QStringLiteral("b:moved")}));
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("CCompanyDbObservers"),
                                   QStringLiteral("ICompanyDbObserver_HitChanged")));

    log.clear();
    observers.Remove(2);
    observers.HitChanged(db, true);
    EXPECT_EQ(log, QStringList({QStringLiteral("a:set"), QStringLiteral("c:set")}));
    EXPECT_NE(observers.Item(QStringLiteral("first")), nullptr);
    recorder.clear();
    observers.Remove(QStringLiteral("missing"));
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("CCompanyDbObservers"), QStringLiteral("Remove")));
    observers.Clear();
    EXPECT_EQ(observers.Count(), 0);
}
