/*
 * Checks how presenter lists handle keys and positions, and how CValueModel tells its subscribers
 * about a change. The recorders of a test write into one log, so the expected lists state the
 * order across presenters as well as the events. Failures inside the lists and the model are
 * looked for in a ReportRecorder, since they are not thrown to the caller.
 */
#include "RecordingPresenters.h"

#include "core/CListPresenters.h"
#include "core/CValueModel.h"
#include "core/CValuePresenters.h"
#include "ReportRecorder.h"

#include <gtest/gtest.h>

TEST(CValuePresenters, KeysPositionsAndFailures)
{
    TestSupport::ReportRecorder reports;
    QStringList log;
    CValuePresenters list;
    auto a = std::make_shared<ValueRecorder>(log, "a");
    auto b = std::make_shared<ValueRecorder>(log, "b");
    list.Add(a, QStringLiteral("first"));
    list.Add(b);
    // Keys ignore case, so "FIRST" clashes with "first". The item is refused with a report and the
    // count stays at 2.
    list.Add(b, QStringLiteral("FIRST"));
    EXPECT_TRUE(reports.hasReport("CValuePresenters", "Add"));
    EXPECT_EQ(list.Count(), 2);

    // Positions count from 1, so with two entries both 0 and 3 lie outside and give a null
    // pointer.
    EXPECT_EQ(list.Item(1), a);
    EXPECT_EQ(list.Item(QStringLiteral("First")), a);
    EXPECT_EQ(list.Item(2), b);
    EXPECT_EQ(list.Item(0), nullptr);
    EXPECT_EQ(list.Item(3), nullptr);
    EXPECT_TRUE(reports.hasReport("CValuePresenters", "Item"));

    list.Remove(QStringLiteral("first"));
    // Later entries move up after a removal: b goes from position 2 to 1.
    EXPECT_EQ(list.Item(1), b);
    reports.clear();
    list.Remove(5);
    EXPECT_TRUE(reports.hasReport("CValuePresenters", "Remove"));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);

    CListPresenters lists;
    lists.Add(std::make_shared<ListRecorder>(log, "l"), QStringLiteral("k"));
    lists.Add(std::make_shared<ListRecorder>(log, "m"), QStringLiteral("k"));
    EXPECT_TRUE(reports.hasReport("CListPresenters", "Add"));
    EXPECT_EQ(lists.NewEnum().size(), 1u);
}

TEST(CValueModel, TellsAllBeforeStoringThenAllAfter)
{
    QStringList log;
    auto model = std::make_shared<CValueModel>();
    auto first = std::make_shared<ValueRecorder>(log, "1");
    auto second = std::make_shared<ValueRecorder>(log, "2");
    model->subscribeMe(first);
    model->subscribeMe(second);
    EXPECT_TRUE(log.isEmpty()); // no word on subscription

    model->setValue(QVariant(5));
    // The model starts with an invalid value, which is why nothing follows "before:". Both
    // presenters hear "before" ahead of the store and "changed" after it.
    EXPECT_EQ(log, (QStringList{"1:before:", "2:before:", "1:changed:5", "2:changed:5"}));
    // The same plain value is told again.
    log.clear();
    model->setValue(QVariant(5));
    EXPECT_EQ(log.size(), 4);

    // The same object only once.
    auto object = std::make_shared<CValueModel>();
    log.clear();
    model->setValue(ObjectRef(object));
    model->setValue(ObjectRef(object));
    // Two presenters times two events make four lines. The second call brings none because the
    // model already holds that very object; another object, even of the same type, brings the next
    // four.
    EXPECT_EQ(log.size(), 4);
    EXPECT_EQ(GVariant::identity(model->Value()), object.get());
    model->setValue(ObjectRef(std::make_shared<CValueModel>()));
    EXPECT_EQ(log.size(), 8);
}

TEST(CValueModel, FailingPresenterEndsTheWalkAndIsReported)
{
    TestSupport::ReportRecorder reports;
    QStringList log;
    auto model = std::make_shared<CValueModel>();
    auto bad = std::make_shared<ValueRecorder>(log, "bad");
    auto good = std::make_shared<ValueRecorder>(log, "good");
    model->subscribeMe(bad);
    model->subscribeMe(good);
    // The first value is stored while both presenters still work, so there is an old value to fall
    // back on.
    model->setValue(QVariant(QStringLiteral("old")));

    bad->fail = true;
    log.clear();
    model->setValue(QVariant(QStringLiteral("new")));
    // The first failure ends the walk, so "good" hears nothing and the new value is never stored.
    EXPECT_EQ(log, QStringList{"bad:before:\"old\""});
    EXPECT_EQ(model->Value(), QVariant(QStringLiteral("old")));
    EXPECT_TRUE(reports.hasReport("CValueHolder", "IValueModel_Value"));
}

TEST(CValueModel, ReleasedPresenterStaysAliveWhileSubscribed)
{
    QStringList log;
    auto model = std::make_shared<CValueModel>();
    {
        auto transient = std::make_shared<ValueRecorder>(log, "t");
        // The model must share ownership: the only other pointer is gone after this block, yet the
        // presenter still hears the change.
        model->subscribeMe(transient);
    }
    model->setValue(QVariant(1));
    EXPECT_EQ(log, (QStringList{"t:before:", "t:changed:1"}));
}
