/*
 * Pins down how a CStateMachine moves between numbered states and what it reports when a request
 * is refused, then how CTransactor builds on the same states to hold an old and a new value.
 * Recorded turns the machine's three signals into one ordered text log, so a test can compare
 * whole event sequences or prove silence. Refusals are read through a ReportRecorder that is
 * constructed before the request is made. The CTransactor tests use a shared object's reference
 * count to show that the held values are really released.
 */
#include "ReportRecorder.h"

#include "core/CStateMachine.h"
#include "core/CTransactor.h"

#include <gtest/gtest.h>

using TestSupport::ReportRecorder;

namespace {

// The three lambdas capture this, so a Recorded has to stay at its address for as long as the
// machine may raise events; don't copy it or return it by value.
struct Recorded {
    explicit Recorded(CStateMachine& m)
    {
        m.BeforeSetState.connect([this](qint32 s) { log << QStringLiteral("before %1").arg(s); });
        m.SetState.connect([this](qint32 s) { log << QStringLiteral("set %1").arg(s); });
        m.AfterStateChange.connect([this](qint32 s) { log << QStringLiteral("after %1").arg(s); });
    }
    QStringList log;
};

struct StateMachineTestThing : IObject {};

} // namespace

TEST(CStateMachine, ChangesRaiseThreeEventsInOrder)
{
    CStateMachine machine;
    Recorded events(machine);
    // On a fresh machine setting the count also enters state 1, which yields the first three log
    // entries: before 0, set 1, after 1.
    machine.setCount(3);
    EXPECT_EQ(machine.State(), 1);
    machine.setState(2);
    machine.setState(2); // the current state: nothing
    machine.setState(1);
    // The before event carries the state being left, the other two the state entered. Nine entries
    // stand for three changes (0 to 1, 1 to 2, 2 to 1); the repeated setState(2) adds none.
    EXPECT_EQ(events.log, (QStringList{QStringLiteral("before 0"), QStringLiteral("set 1"),
                                       QStringLiteral("after 1"), QStringLiteral("before 1"),
                                       QStringLiteral("set 2"), QStringLiteral("after 2"),
                                       QStringLiteral("before 2"), QStringLiteral("set 1"),
                                       QStringLiteral("after 1")}));
    events.log.clear();
    machine.setCount(5); // already in state 1: no event
    EXPECT_TRUE(events.log.isEmpty());
    // Clear takes the state from 1 to 0 without an event, unlike the other changes above.
    machine.Clear();
    EXPECT_EQ(machine.Count(), 0);
    EXPECT_EQ(machine.State(), 0);
    EXPECT_TRUE(events.log.isEmpty());
}

TEST(CStateMachine, MoveIsClamped)
{
    CStateMachine machine;
    machine.setCount(3);
    machine.setState(2);
    // 2 - 5 = -3 is raised to 1, and below 1 + 5 = 6 is lowered to the count, 3.
    machine.Move(-5);
    EXPECT_EQ(machine.State(), 1);
    machine.Move(5);
    EXPECT_EQ(machine.State(), 3);
    machine.Move(-1);
    EXPECT_EQ(machine.State(), 2);
}

struct RefusedCase {
    const char* what;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*act)(CStateMachine&);
    const char* procedure;
    const char* description;
};

TEST(CStateMachine, RefusedRequestsAreReportedAsError5AndChangeNothing)
{
    const RefusedCase cases[] = {
        {"count 0", [](CStateMachine& m) { m.setCount(0); }, "Count",
         "StateMachine.Count requires one or more states. To clear the states, use "
         "StateMachine.Clear."},
        {"state 0", [](CStateMachine& m) { m.setState(0); }, "State",
         "StateMachine.State cannot be set less than 1. To clear the states, use "
         "StateMachine.Clear."},
        {"state 4", [](CStateMachine& m) { m.setState(4); }, "State",
         "StateMachine.State cannot be set greater than StateMachine.Count."},
    };
    for (const auto& c : cases) {
        ReportRecorder recorder;
        CStateMachine machine;
        machine.setCount(3);
        machine.setState(2);
        // Connected after the setup, so that the log holds nothing but events of the refused
        // request.
        Recorded events(machine);
        c.act(machine);
        EXPECT_EQ(machine.Count(), 3) << c.what;
        EXPECT_EQ(machine.State(), 2) << c.what;
        EXPECT_TRUE(events.log.isEmpty()) << c.what;
        // ASSERT, because front() on an empty container is undefined. It leaves the whole test, so
        // later cases don't run after a failure here.
        ASSERT_EQ(recorder.reports().size(), 1u) << c.what;
        const auto& r = recorder.reports().front();
        SCOPED_TRACE(c.what);
        EXPECT_EQ(r.number, 5);
        EXPECT_EQ(r.module, QStringLiteral("CStateMachine"));
        EXPECT_EQ(r.procedure, QString::fromLatin1(c.procedure));
        EXPECT_EQ(r.description, QString::fromLatin1(c.description));
    }
}

TEST(CStateMachine, MoveOnAClearedMachineEndsInTheStateError)
{
    ReportRecorder recorder;
    CStateMachine machine;
    // With no states there is nothing to clamp to: the state stays 0 and the report names State as
    // the procedure, not Move.
    machine.Move(1);
    EXPECT_EQ(machine.State(), 0);
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("CStateMachine"), QStringLiteral("State")));
}

TEST(CTransactor, StateOneForgetsBothValues)
{
    ReportRecorder recorder;
    CTransactor transactor;
    EXPECT_EQ(transactor.State(), 1);
    EXPECT_EQ(transactor.OldValue(), QVariant(qint32(0)));
    EXPECT_EQ(transactor.NewValue(), QVariant(qint32(0)));

    auto thing = std::make_shared<StateMachineTestThing>();
    transactor.setState(2);
    transactor.setOldValue(GVariant::fromObject(thing));
    transactor.setNewValue(QStringLiteral("new"));
    // Setting state 2 again must leave both values as they are.
    transactor.setState(2);
    EXPECT_EQ(GVariant::toObject<StateMachineTestThing>(transactor.OldValue()), thing);
    EXPECT_EQ(transactor.NewValue().toString(), QStringLiteral("new"));

    transactor.setState(1);
    EXPECT_TRUE(GVariant::isObject(transactor.OldValue()));
    // A value that held an object becomes an empty object reference, while the one that held text
    // goes back to the number 0.
    EXPECT_EQ(GVariant::toObjectRef(transactor.OldValue()), nullptr);
    EXPECT_EQ(transactor.NewValue(), QVariant(qint32(0)));
    EXPECT_EQ(thing.use_count(), 1);
    EXPECT_TRUE(recorder.reports().empty());

    transactor.setState(3);
    EXPECT_EQ(transactor.State(), 1);
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("CStateMachine"), QStringLiteral("State")));
}

TEST(CTransactor, ReleaseForgetsTheValues)
{
    auto thing = std::make_shared<StateMachineTestThing>();
    {
        CTransactor transactor;
        transactor.setState(2);
        transactor.setOldValue(GVariant::fromObject(thing));
    }
    // Destroying the transactor while still in state 2 drops its reference; the local pointer is
    // the one left.
    EXPECT_EQ(thing.use_count(), 1);
}
