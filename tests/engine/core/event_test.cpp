/*
 * Pins the delivery rules of Event: handlers run in subscription order, duplicates are kept, and
 * removal takes the first equal one. Most of the tests change the event from inside a handler, by
 * adding, removing, clearing, destroying or throwing, and check who still runs and what remains
 * afterwards. Handlers that must be found again are built with an identity token or a receiver and
 * member, since a plain lambda could not be matched later.
 */
#include "engine/core/event.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace Torvane::Engine {
namespace {

// Logs its own id and ignores the argument, so the shared log shows who was called and in what
// order.
struct Recorder {
    std::vector<int>* log;
    int id;
    void On(int) { log->push_back(id); }
};

TEST(Event, CallsInSubscriptionOrderAndTwiceWhenSubscribedTwice) {
    std::vector<int> log;
    Recorder a{&log, 1}, b{&log, 2};
    Event<int> event;
    event.Subscribe(Delegate(&a, &Recorder::On));
    event.Subscribe(Delegate(&b, &Recorder::On));
    event.Subscribe(Delegate(&a, &Recorder::On));
    event.Invoke(0);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 1}));
}

TEST(Event, UnsubscribeRemovesTheFirstEqualOne) {
    std::vector<int> log;
    Recorder a{&log, 1}, b{&log, 2};
    Event<int> event;
    event.Subscribe(Delegate(&a, &Recorder::On));
    event.Subscribe(Delegate(&b, &Recorder::On));
    event.Subscribe(Delegate(&a, &Recorder::On));
    // The list goes from a, b, a to b, a, which the log order 2, 1 confirms; removing the last
    // match would have left 1, 2. The second removal takes the remaining a, and the third finds
    // nothing and returns false.
    EXPECT_TRUE(event.Unsubscribe(Delegate(&a, &Recorder::On)));
    event.Invoke(0);
    EXPECT_EQ(log, (std::vector<int>{2, 1}));
    EXPECT_TRUE(event.Unsubscribe(Delegate(&a, &Recorder::On)));
    EXPECT_FALSE(event.Unsubscribe(Delegate(&a, &Recorder::On)));
    EXPECT_EQ(event.Count(), 1u);
}

TEST(Event, MissingHandlerIsRejected) {
    Event<int> event;
    EXPECT_THROW(event.Subscribe(Delegate<void(int)>()), std::invalid_argument);
    EXPECT_TRUE(event.Empty());
}

// Delivery covers the handlers present when it began: one removed before its turn is skipped,
// one added meanwhile waits for the next Invoke.
TEST(Event, InvokeRunsOverTheHandlersPresentAtItsStart) {
    std::vector<int> log;
    Event<int> event;
    int secondToken = 0, lateToken = 0;
    const Delegate<void(int)> second(&secondToken, [&](int) { log.push_back(2); });
    const Delegate<void(int)> late(&lateToken, [&](int) { log.push_back(3); });
    // After the first Invoke the list is this handler and late. In the second Invoke, removing
    // second finds nothing, late logs 3, and another late is appended for next time.
    event.Subscribe([&](int) {
        log.push_back(1);
        event.Unsubscribe(second);
        event.Subscribe(late);
    });
    event.Subscribe(second);
    event.Invoke(0);
    EXPECT_EQ(log, (std::vector<int>{1}));
    log.clear();
    event.Invoke(0);
    EXPECT_EQ(log, (std::vector<int>{1, 3}));  // the late one added this time waits again
}

TEST(Event, HandlerMayUnsubscribeItselfAndTheRestStillRun) {
    std::vector<int> log;
    Event<int> event;
    int token = 0;
    const Delegate<void(int)> self(&token, [&](int) {
        log.push_back(1);
        // Equality goes by token, so a throwaway delegate with an empty body is enough to remove
        // self while it is still running.
        event.Unsubscribe(Delegate<void(int)>(&token, [](int) {}));
    });
    event.Subscribe(self);
    event.Subscribe([&](int) { log.push_back(2); });
    event.Invoke(0);
    event.Invoke(0);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 2}));
}

TEST(Event, ManySubscriptionsDuringInvokeAreSafe) {
    Event<int> event;
    int calls = 0;
    event.Subscribe([&](int) {
        // A hundred additions are enough to make a growing container move its storage while the
        // outer handler runs from it. None is called in this delivery, and the count becomes 1 +
        // 100.
        for (int i = 0; i < 100; ++i) event.Subscribe([&](int) { ++calls; });
    });
    event.Invoke(0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(event.Count(), 101u);
}

TEST(Event, ClearDuringInvokeSkipsTheRest) {
    std::vector<int> log;
    Event<int> event;
    event.Subscribe([&](int) { log.push_back(1); event.Clear(); });
    event.Subscribe([&](int) { log.push_back(2); });
    event.Invoke(0);
    EXPECT_EQ(log, (std::vector<int>{1}));
    EXPECT_TRUE(event.Empty());
}

TEST(Event, HandlerMayDestroyTheEvent) {
    auto event = std::make_unique<Event<int>>();
    int after = 0;
    // Destroys the event while its own Invoke is on the stack. Unlike Clear, this does not stop
    // the delivery: the second handler still runs, so Invoke must not depend on the event object's
    // members from here on.
    event->Subscribe([&](int) { event.reset(); });
    event->Subscribe([&](int) { ++after; });
    event->Invoke(0);
    EXPECT_EQ(event, nullptr);
    EXPECT_EQ(after, 1);
}

TEST(Event, ExceptionEndsDeliveryAndLeavesTheEventUsable) {
    std::vector<int> log;
    Event<int> event;
    int token = 0;
    event.Subscribe([&](int) {
        log.push_back(1);
        // The removal happens in the middle of a delivery that then ends by exception. It must
        // still take effect: of three handlers two remain, so clean-up cannot depend on Invoke
        // returning normally.
        event.Unsubscribe(Delegate<void(int)>(&token, [](int) {}));
        throw std::runtime_error("boom");
    });
    event.Subscribe(Delegate<void(int)>(&token, [&](int) { log.push_back(2); }));
    event.Subscribe([&](int) { log.push_back(3); });
    EXPECT_THROW(event.Invoke(0), std::runtime_error);
    EXPECT_EQ(log, (std::vector<int>{1}));
    EXPECT_EQ(event.Count(), 2u);
}

TEST(Event, DeadHandlersAreSkipped) {
    std::vector<int> log;
    Recorder a{&log, 1}, b{&log, 2};
    auto life = std::make_shared<int>(0);
    Event<int> event;
    event.Subscribe(Delegate<void(int)>(&a, &Recorder::On, life));
    event.Subscribe(Delegate(&b, &Recorder::On));
    // Ends the token while a itself stays valid, so the skip is due to the token alone.
    life.reset();
    event.Invoke(0);
    EXPECT_EQ(log, (std::vector<int>{2}));
}

}  // namespace
}  // namespace Torvane::Engine
