/*
 * Checks how company lists keep their order and their current company through moves, adds,
 * removals, copies and display. Small lists from abc and hits5_9_9 are driven through runMoves,
 * which makes one step and then checks Current, while order reads the stored sequence. A hit list
 * is walked from the end of its stored order, so its best hit comes first. The null list takes the
 * same calls and stays empty.
 */
#include "services/CCompanies.h"
#include "services/CCompany.h"
#include "services/CHits.h"
#include "services/CNullCompanies.h"
#include "services/GCompany.h"
#include "TestSupport.h"

#include <QListWidget>
#include <gtest/gtest.h>

namespace {

// Names of the companies in the list's stored order.
QString order(ICompanies& list)
{
    QStringList names;
    // Tests call this between moves and then check Current, so the walk goes through NewEnum;
    // stepping with MoveToNext would shift the position they are about to check.
    for (const auto& c : list.NewEnum())
        names << c->Name();
    return names.join(QLatin1Char(','));
}

// Record numbers 1 to 3 equal the stored positions here, so Item(2) and record 2 are the same
// company until a test adds at the head or removes one.
std::shared_ptr<CCompanies> abc()
{
    auto list = std::make_shared<CCompanies>();
    list->Add(GCompany::makeCompany(QStringLiteral("A"), 1));
    list->Add(GCompany::makeCompany(QStringLiteral("B"), 2));
    list->Add(GCompany::makeCompany(QStringLiteral("C"), 3));
    return list;
}

// A list step: the move to make and the name of the company current after it.
struct MoveStep {
    // One of first, last, next or previous; another word makes no move and the step just checks
    // the current company again.
    const char* move;
    const char* current;
};

void runMoves(ICompanies& list, const std::vector<MoveStep>& steps, const char* table)
{
    for (size_t i = 0; i < steps.size(); ++i) {
        const QString move = QString::fromLatin1(steps[i].move);
        if (move == QLatin1String("first"))
            list.MoveToFirst();
        else if (move == QLatin1String("last"))
            list.MoveToLast();
        else if (move == QLatin1String("next"))
            list.MoveToNext();
        else if (move == QLatin1String("previous"))
            list.MoveToPrevious();
        EXPECT_EQ(list.Current()->Name(), QString::fromLatin1(steps[i].current))
            << table << " step " << i << " (" << steps[i].move << ")";
    }
}

} // namespace

TEST(CCompanies, NewListIsEmptyWithAPlaceholderAndIgnoresMoves)
{
    CCompanies list;
    EXPECT_EQ(list.Count(), 0);
    // Current gives an object even when the list is empty; record number 0 and an empty name mark
    // it as no real company.
    EXPECT_EQ(list.Current()->Mfn(), 0);
    EXPECT_FALSE(list.Exists(0));
    runMoves(list, {{"first", ""}, {"last", ""}, {"next", ""}, {"previous", ""}}, "empty");
    EXPECT_FALSE(list.isNull());
}

TEST(CCompanies, MovesWrapAroundAtBothEnds)
{
    auto list = abc();
    EXPECT_EQ(list->Current()->Name(), QStringLiteral("C")); // each Add makes the appended current
    runMoves(*list,
             {{"next", "A"}, {"previous", "C"}, {"previous", "B"}, {"first", "A"}, {"previous", "C"},
              {"last", "C"}, {"next", "A"}, {"next", "B"}},
             "three companies");
}

TEST(CCompanies, AddMovesThePositionOnNotNecessarilyToTheNewCompany)
{
    auto list = abc();
    list->MoveToFirst();
    list->Add(GCompany::makeCompany(QStringLiteral("D"), 4));
    // Add appends and then steps one place on from the old position: from A at 1 it lands on B at
    // 2, not on D at 4. In abc the position was already at the end, so the same step reached the
    // new company.
    EXPECT_EQ(list->Current()->Name(), QStringLiteral("B"));
    EXPECT_EQ(order(*list), QStringLiteral("A,B,C,D"));
}

TEST(CCompanies, ADuplicateRecordNumberIsReportedAndChangesNothing)
{
    TestSupport::ReportRecorder recorder;
    auto list = abc();
    list->MoveToFirst();
    list->Add(GCompany::makeCompany(QStringLiteral("B again"), 2));
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("CCompanies"), QStringLiteral("ICompanies_Add")));
    EXPECT_EQ(order(*list), QStringLiteral("A,B,C"));
    // A refused Add makes no step either: A stays current, where a successful one would have moved
    // on to B.
    EXPECT_EQ(list->Current()->Name(), QStringLiteral("A"));
}

TEST(CCompanies, RemoveKeepsCurrentAndPositionInStep)
{
    struct Case {
        const char* name;
        qint32 currentMfn; // chosen before the removal
        qint32 removed;
        const char* orderAfter;
        const char* currentAfter;
        const char* afterNext; // current after one MoveToNext: shows the position is right
    };
    // Removing B at position 2 leaves the position at 2, now C, and the next move wraps to A.
    // Removing C at 3 leaves only two companies, so the position wraps to 1. Removing A while C is
    // current has to lower the position from 3 to 2, or Current and the following move would
    // disagree.
    const Case cases[] = {
        {"current in the middle", 2, 2, "A,C", "C", "A"},
        {"current last wraps to first", 3, 3, "A,B", "A", "B"},
        {"other before current", 3, 1, "B,C", "C", "B"},
        {"other after current", 1, 3, "A,B", "A", "B"},
        {"record not held", 2, 9, "A,B,C", "B", "C"},
    };
    for (const Case& c : cases) {
        auto list = abc();
        list->setCurrentByMfn(c.currentMfn);
        list->Remove(c.removed);
        EXPECT_EQ(order(*list), QString::fromLatin1(c.orderAfter)) << c.name;
        EXPECT_EQ(list->Current()->Name(), QString::fromLatin1(c.currentAfter)) << c.name;
        list->MoveToNext();
        EXPECT_EQ(list->Current()->Name(), QString::fromLatin1(c.afterNext)) << c.name;
    }
}

TEST(CCompanies, RemovingTheLastCompanyGivesANewEmptyList)
{
    CCompanies list;
    list.Add(GCompany::makeCompany(QStringLiteral("A"), 1));
    list.Remove(1);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Current()->Mfn(), 0);
    list.Add(GCompany::makeCompany(QStringLiteral("B"), 2));
    EXPECT_EQ(list.Current()->Name(), QStringLiteral("B"));
}

TEST(CCompanies, AddHeadKeepsTheCurrentCompany)
{
    auto list = abc();
    list->setCurrentByMfn(2);
    list->AddHead(GCompany::makeCompany(QStringLiteral("Z"), 26));
    EXPECT_EQ(order(*list), QStringLiteral("Z,A,B,C"));
    EXPECT_EQ(list->Current()->Name(), QStringLiteral("B"));
    // Reaching A shows that the insert shifted the position from 2 to 3; left at 2, this move
    // would have gone to Z.
    list->MoveToPrevious();
    EXPECT_EQ(list->Current()->Name(), QStringLiteral("A"));

    CCompanies noPosition;
    // Unlike Add, AddHead on an empty list chooses no current company: Count is 1, yet Current is
    // still the placeholder and moving does not change that. setCurrentByMfn gives the list its
    // position.
    noPosition.AddHead(GCompany::makeCompany(QStringLiteral("Z"), 26));
    EXPECT_EQ(noPosition.Count(), 1);
    EXPECT_EQ(noPosition.Current()->Mfn(), 0);
    noPosition.MoveToNext();
    EXPECT_EQ(noPosition.Current()->Mfn(), 0);
    noPosition.setCurrentByMfn(26);
    EXPECT_EQ(noPosition.Current()->Name(), QStringLiteral("Z"));
}

TEST(CCompanies, ItemAndSetCurrentByMfn)
{
    auto list = abc();
    EXPECT_EQ(list->Item(2)->Name(), QStringLiteral("B"));
    EXPECT_EQ(list->Item(QStringLiteral("mfn=3"))->Name(), QStringLiteral("C"));
    EXPECT_EQ(list->Item(4), nullptr);
    EXPECT_EQ(list->Item(QStringLiteral("mfn=7")), nullptr);
    list->MoveToFirst();
    list->setCurrentByMfn(42);
    EXPECT_EQ(list->Current()->Name(), QStringLiteral("A"));
    list->MoveToNext();
    EXPECT_EQ(list->Current()->Name(), QStringLiteral("B"));
}

TEST(CCompanies, DeepCopySharesCompaniesButNotTheList)
{
    auto list = abc();
    list->setCurrentByMfn(2);
    auto copy = list->DeepCopy();
    EXPECT_EQ(order(*copy), QStringLiteral("A,B,C"));
    EXPECT_EQ(copy->Current()->Name(), QStringLiteral("B"));
    copy->Remove(1);
    copy->MoveToNext();
    EXPECT_EQ(list->Count(), 3);
    EXPECT_EQ(list->Current()->Name(), QStringLiteral("B"));
    // With record 1 gone, B is at position 1 of the copy but still at 2 in the original. Both
    // lists hold the same object, so a rename through one shows in the other.
    copy->Item(1)->setName(QStringLiteral("Renamed"));
    EXPECT_EQ(list->Item(2)->Name(), QStringLiteral("Renamed"));
}

TEST(CCompanies, FillListBoxPutsRecordNumbersInTheItemData)
{
    auto list = abc();
    QListWidget box;
    box.addItem(QStringLiteral("old line"));
    list->FillListBox(&box);
    ASSERT_EQ(box.count(), 3);
    EXPECT_EQ(box.item(0)->text(), QStringLiteral("A"));
    EXPECT_EQ(box.item(2)->data(Qt::UserRole).toInt(), 3);
}

namespace {
std::shared_ptr<CHits> hits5_9_9()
{
    auto hits = std::make_shared<CHits>();
    hits->Add(GCompany::makeHit(QStringLiteral("five"), 10, 5));
    hits->Add(GCompany::makeHit(QStringLiteral("nine-a"), 20, 9));
    hits->Add(GCompany::makeHit(QStringLiteral("nine-b"), 30, 9));
    return hits;
}
} // namespace

TEST(CHits, ReadsBestFirstAndWrapsAround)
{
    auto hits = hits5_9_9();
    EXPECT_EQ(hits->MaxScore(), 9);
    // The stored order is five, nine-a, nine-b, and reading runs backwards: first is position 3,
    // next goes to 2 and 1, then wraps to 3. Of the two nines, the one added later is read first.
    runMoves(*hits,
             {{"first", "nine-b"}, {"next", "nine-a"}, {"next", "five"}, {"next", "nine-b"},
              {"previous", "five"}, {"last", "five"}, {"previous", "nine-a"}},
             "hits 5, 9, 9");
    EXPECT_EQ(hits->Item(1)->Name(), QStringLiteral("five")); // stored order: worst first
}

TEST(CHits, MaxScoreFollowsAddButNotAddHeadOrARefusedHit)
{
    TestSupport::ReportRecorder recorder;
    CHits hits;
    EXPECT_EQ(hits.MaxScore(), 0);
    hits.Add(GCompany::makeHit(QStringLiteral("a"), 1, 4));
    hits.AddHead(GCompany::makeHit(QStringLiteral("b"), 2, 50));
    // A successful Add raises the maximum, AddHead does not: 4 stays 4 although 50 went in at the
    // head. The repeated record number 1 is refused, so its 70 does not count either.
    EXPECT_EQ(hits.MaxScore(), 4);
    hits.Add(GCompany::makeHit(QStringLiteral("a again"), 1, 70));
    EXPECT_EQ(hits.MaxScore(), 4);
    EXPECT_EQ(hits.Count(), 2);
}

TEST(CHits, ListBoxCopiesAndPlainInstance)
{
    auto hits = hits5_9_9();
    QListWidget box;
    hits->FillListBox(&box);
    ASSERT_EQ(box.count(), 3);
    EXPECT_EQ(box.item(0)->text(), QStringLiteral("nine-b"));
    EXPECT_EQ(box.item(1)->text(), QStringLiteral("nine-a"));
    EXPECT_EQ(box.item(2)->text(), QStringLiteral("five"));
    EXPECT_EQ(box.item(0)->data(Qt::UserRole).toInt(), 30);
    EXPECT_EQ(box.item(2)->data(Qt::UserRole).toInt(), 10);

    // The plain list is stored in reading order, so an ordinary walk through it gives best first.
    // Its current company is the last in that order, five, and not the best hit.
    auto plain = hits->makeCompaniesInstance();
    EXPECT_EQ(order(*plain), QStringLiteral("nine-b,nine-a,five"));
    EXPECT_EQ(plain->Current()->Name(), QStringLiteral("five"));
    EXPECT_EQ(CHits().makeCompaniesInstance()->Count(), 0);

    auto copy = hits->DeepCopy();
    EXPECT_FALSE(copy->isNull());
    EXPECT_NE(dynamic_cast<CCompanies*>(copy.get()), nullptr);
    EXPECT_EQ(order(*copy), QStringLiteral("five,nine-a,nine-b"));
    copy->Item(1)->setName(QStringLiteral("cinco"));
    EXPECT_EQ(hits->Item(1)->Name(), QStringLiteral("cinco"));
    copy->Remove(20);
    EXPECT_EQ(hits->Count(), 3);
}

TEST(CNullCompanies, IsAlwaysEmptyAndHandsOutFreshCompanies)
{
    CNullCompanies none;
    none.Add(GCompany::makeCompany(QStringLiteral("A"), 1));
    EXPECT_EQ(none.Count(), 0);
    EXPECT_FALSE(none.Exists(1));
    EXPECT_TRUE(none.isNull());
    // Both results are alive during the comparison, so unequal pointers mean two separate objects
    // and not one address used twice.
    EXPECT_NE(none.Current(), none.Current());
    EXPECT_EQ(none.Item(1)->Mfn(), 0);
    EXPECT_NE(none.Item(1), none.Item(1));
    auto copy = none.DeepCopy();
    EXPECT_TRUE(copy->isNull());
    EXPECT_NE(copy.get(), &none);
}
