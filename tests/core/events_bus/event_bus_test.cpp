/*
 * Exercises the event bus from the outside: each test subscribes handlers, publishes events and
 * compares the recorded entries with the expected order. Most handlers append a short string to
 * one shared log, so a single vector comparison shows who ran, in which order and how often. The
 * bus is reached through a process-wide controller, so the fixture clears it on both sides of a
 * test. Synchronous delivery comes first, then the event-first extension forms and PublishAsync,
 * where promises and WaitForAsyncDeliveries stand in for timing assumptions.
 */
#include "core/events_bus/event_bus.h"

#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/event_bus_extensions.h"
#include "core/events_bus/subscription.h"
#include "engine/core/debug.h"

namespace Torvane::Core::EventsBus {
namespace {

using Engine::Delegate;
using Extensions::EventBusBusExtensions;

// The id ends up in the log entry, so an entry tells which publish caused it: listener "a"
// receiving Died(1) writes "a1".
struct Died : EventBase {
    explicit Died(int id_) : id(id_) {}
    int id;
};
// Adds nothing to Died. It supplies objects whose runtime class differs from the class they are
// published as.
struct SpecialDied : Died {
    using Died::Died;
};
struct Spawned : EventBase {};

struct Listener {
    // Not owned. It points at the fixture's log, which has to outlive any delivery to this
    // listener.
    std::vector<std::string>* log;
    std::string name;
    void OnDied(const Died& e) { log->push_back(name + std::to_string(e.id)); }
    void OnSpawned(const Spawned&) { log->push_back(name + "spawned"); }
    // Taking the base class lets this method be bound both to a Died delegate and to an EventBase
    // delegate, which the first-subscription test relies on.
    void OnAny(const EventBase&) { log->push_back(name + "any"); }
};

class EventBusTest : public ::testing::Test {
protected:
    void SetUp() override { EventBusController::I().Clear(); }
    // Waiting comes first because a worker may still be calling a handler that writes to log, a or
    // b, and those members are destroyed soon after this returns.
    void TearDown() override {
        EventBus::WaitForAsyncDeliveries();
        EventBusController::I().Clear();
    }
    static Interfaces::IEventBus& Bus() { return EventBusController::I().Bus(); }
    // Used where a test looks at SubscriptionCount or TypeMap instead of judging by deliveries.
    static EventBus& Concrete() { return EventBusController::I().ConcreteBus(); }

    std::vector<std::string> log;
    Listener a{&log, "a"};
    Listener b{&log, "b"};
};

// Returns the text of the std::invalid_argument thrown by f, or "<no error>" when f returns
// normally, so a failed expectation never matches a parameter name by accident. An exception of
// another type passes through and fails the test.
template <typename F>
std::string MessageOf(F&& f) {
    try {
        f();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "<no error>";
}

TEST_F(EventBusTest, PublishingAClassNobodySubscribedToDoesNothing) {
    Bus().Publish(Died(1));
    Bus().Publish<Spawned>(Spawned{});
    EXPECT_TRUE(log.empty());
}

TEST_F(EventBusTest, MatchingIsByTheExactPublishedClass) {
    Bus().Subscribe<Died>(Delegate(&a, &Listener::OnDied));
    Bus().Subscribe<EventBase>(Delegate(&b, &Listener::OnAny));
    // Spawned derives from EventBase, but the deduced class is Spawned, so the EventBase handler
    // stays silent. That is why the log holds "bany" once and not twice.
    Bus().Publish(Spawned{});
    Bus().Publish<EventBase>(Died(1));    // as the base class: only the base handler
    Bus().Publish(SpecialDied(2));        // as a subclass: nobody
    EXPECT_EQ(log, (std::vector<std::string>{"bany"}));
    log.clear();
    Bus().Publish<Died>(SpecialDied(3));  // as Died: the Died handler
    EXPECT_EQ(log, (std::vector<std::string>{"a3"}));
}

TEST_F(EventBusTest, HandlersRunInSubscriptionOrderAndTwiceWhenSubscribedTwice) {
    Bus().Subscribe<Died>(Delegate(&b, &Listener::OnDied));
    Bus().Subscribe<Died>(Delegate(&a, &Listener::OnDied));
    // An equal handler is not merged with the earlier one: b keeps both its first and its third
    // place.
    Bus().Subscribe<Died>(Delegate(&b, &Listener::OnDied));
    Bus().Publish(Died(1));
    EXPECT_EQ(log, (std::vector<std::string>{"b1", "a1", "b1"}));
}

TEST_F(EventBusTest, UnsubscribingWithAFreshHandlerRemovesTheEarlierOne) {
    Bus().Subscribe<Died>(Delegate(&a, &Listener::OnDied));
    Bus().Subscribe<Died>(Delegate(&b, &Listener::OnDied));
    // This delegate is a new object. It matches the stored one because receiver and method are the
    // same, so callers need not keep the delegate they subscribed with.
    Bus().Unsubscribe<Died>(Delegate(&a, &Listener::OnDied));
    Bus().Publish(Died(1));
    EXPECT_EQ(log, (std::vector<std::string>{"b1"}));
}

TEST_F(EventBusTest, SecondUnsubscribeLeavesTheBusUnchanged) {
    Bus().Subscribe<Died>(Delegate(&a, &Listener::OnDied));
    Bus().Subscribe<Died>(Delegate(&b, &Listener::OnDied));
    Bus().Unsubscribe<Died>(Delegate(&a, &Listener::OnDied));
    Bus().Unsubscribe<Died>(Delegate(&a, &Listener::OnDied));
    Bus().Unsubscribe<Spawned>(Delegate(&a, &Listener::OnSpawned));  // never subscribed
    // Neither the repeated removal nor the one for Spawned may take b's subscription in place of
    // the missing one.
    EXPECT_EQ(Concrete().SubscriptionCount<Died>(), 1u);
    Bus().Publish(Died(1));
    EXPECT_EQ(log, (std::vector<std::string>{"b1"}));
}

TEST_F(EventBusTest, HandlerSubscribedTwiceLosesItsEarliestSubscriptionFirst) {
    Bus().Subscribe<Died>(Delegate(&a, &Listener::OnDied));
    Bus().Subscribe<Died>(Delegate(&b, &Listener::OnDied));
    Bus().Subscribe<Died>(Delegate(&a, &Listener::OnDied));
    // The list is a, b, a. Dropping the first a leaves b, a; dropping the last would have produced
    // "a1" before "b1".
    Bus().Unsubscribe<Died>(Delegate(&a, &Listener::OnDied));
    Bus().Publish(Died(1));
    EXPECT_EQ(log, (std::vector<std::string>{"b1", "a1"}));
}

// Unsubscribe searches the list of the class the handler was first subscribed for, and the
// record of that subscription is kept.
TEST_F(EventBusTest, UnsubscribeUsesTheClassOfTheFirstSubscription) {
    // The two delegates differ in signature but share receiver and method, and the bus treats them
    // as one handler. The later Unsubscribe<EventBase> therefore removes the Died subscription,
    // leaving counts of 0 and 1.
    Bus().Subscribe<Died>(Delegate<void(const Died&)>(&a, &Listener::OnAny));
    Bus().Subscribe<EventBase>(Delegate<void(const EventBase&)>(&a, &Listener::OnAny));
    Bus().Unsubscribe<EventBase>(Delegate<void(const EventBase&)>(&a, &Listener::OnAny));
    EXPECT_EQ(Concrete().SubscriptionCount<Died>(), 0u);
    EXPECT_EQ(Concrete().SubscriptionCount<EventBase>(), 1u);
    EXPECT_EQ(Concrete().TypeMap().size(), 2u);
    // The first record still points at Died, so the EventBase subscription can't be removed.
    Bus().Unsubscribe<EventBase>(Delegate<void(const EventBase&)>(&a, &Listener::OnAny));
    EXPECT_EQ(Concrete().SubscriptionCount<EventBase>(), 1u);
}

TEST_F(EventBusTest, AfterClearNobodyIsReachedAndNewSubscriptionsWork) {
    Bus().Subscribe<Died>(Delegate(&a, &Listener::OnDied));
    EventBusController::I().Clear();
    Bus().Publish(Died(1));
    EXPECT_TRUE(log.empty());
    // Clear has already dropped this handler, so removing it again has to be harmless.
    Bus().Unsubscribe<Died>(Delegate(&a, &Listener::OnDied));
    Bus().Subscribe<Died>(Delegate(&b, &Listener::OnDied));
    Bus().Publish(Died(2));
    EXPECT_EQ(log, (std::vector<std::string>{"b2"}));
}

// A tutorial step unsubscribes itself while its event is delivered.
TEST_F(EventBusTest, DeliveryCoversTheSubscriptionsPresentWhenItBegan) {
    // Only the address matters. It acts as the receiver that identifies the handler, so a delegate
    // built with the same token and an empty lambda still matches self.
    int selfToken = 0;
    const Delegate<void(const Died&)> self(&selfToken, [&](const Died&) {
        log.push_back("self");
        Bus().Unsubscribe<Died>(Delegate<void(const Died&)>(&selfToken, [](const Died&) {}));
        Bus().Unsubscribe<Died>(Delegate(&b, &Listener::OnDied));  // before its turn
        Bus().Subscribe<Died>(Delegate(&a, &Listener::OnDied));    // not this time
    });
    Bus().Subscribe<Died>(self);
    Bus().Subscribe<Died>(Delegate(&b, &Listener::OnDied));
    Bus().Subscribe<Died>([&](const Died&) { log.push_back("last"); });
    // Delivery starts with self, b, last. Self removes itself and b and adds a, so b is skipped
    // before its turn and a has to wait. The second publish then finds last, a.
    Bus().Publish(Died(1));
    EXPECT_EQ(log, (std::vector<std::string>{"self", "last"}));
    log.clear();
    Bus().Publish(Died(2));
    EXPECT_EQ(log, (std::vector<std::string>{"last", "a2"}));
}

TEST_F(EventBusTest, NestedPublishOfTheSameClass) {
    Bus().Subscribe<Died>([&](const Died& e) {
        log.push_back("outer" + std::to_string(e.id));
        // The id check ends the recursion after one level. The inner delivery runs to its end
        // inside the outer handler, which is why "a2" is logged before "a1".
        if (e.id == 1) Bus().Publish(Died(2));
    });
    Bus().Subscribe<Died>(Delegate(&a, &Listener::OnDied));
    Bus().Publish(Died(1));
    EXPECT_EQ(log, (std::vector<std::string>{"outer1", "outer2", "a2", "a1"}));
}

TEST_F(EventBusTest, HandlerFailureReachesThePublisherAndEndsTheDelivery) {
    Bus().Subscribe<Died>([](const Died&) { throw std::runtime_error("handler failed"); });
    Bus().Subscribe<Died>(Delegate(&a, &Listener::OnDied));
    // The exception leaves Publish on the caller's own thread, so the second handler is not
    // reached. Both subscriptions stay in place, as the count below shows.
    EXPECT_THROW(Bus().Publish(Died(1)), std::runtime_error);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Concrete().SubscriptionCount<Died>(), 2u);
}

TEST_F(EventBusTest, ClearInsideAHandlerFinishesTheDeliveryThenReachesNobody) {
    Bus().Subscribe<Died>([&](const Died&) {
        log.push_back("clearing");
        // Clear differs from Unsubscribe here: a handler unsubscribed during delivery is skipped,
        // while one dropped by Clear still gets the event in progress. So a logs "a1", and Died(2)
        // reaches nobody.
        EventBusController::I().Clear();
    });
    Bus().Subscribe<Died>(Delegate(&a, &Listener::OnDied));
    Bus().Publish(Died(1));
    Bus().Publish(Died(2));
    EXPECT_EQ(log, (std::vector<std::string>{"clearing", "a1"}));
}

TEST_F(EventBusTest, MissingHandlerIsRejectedNamingAction) {
    EXPECT_NE(MessageOf([] { Bus().Subscribe<Died>(Delegate<void(const Died&)>()); }).find("action"),
              std::string::npos);
    EXPECT_NE(MessageOf([] { Bus().Unsubscribe<Died>(Delegate<void(const Died&)>()); }).find("action"),
              std::string::npos);
    EXPECT_NE(MessageOf([] { Subscription<Died> s{Delegate<void(const Died&)>()}; }).find("action"),
              std::string::npos);
    // The refused calls must not leave an empty entry for Died behind.
    EXPECT_EQ(Concrete().TypeMap().size(), 0u);
}

TEST_F(EventBusTest, MissingEventIsRejectedNamingEventItem) {
    Bus().Subscribe<Died>(Delegate(&a, &Listener::OnDied));
    const Died* none = nullptr;
    // The null pointer is refused even though a handler is waiting, and the empty log shows that
    // the check comes before delivery.
    EXPECT_NE(MessageOf([&] { Bus().Publish<Died>(none); }).find("eventItem"), std::string::npos);
    EXPECT_TRUE(log.empty());
    const Died one(1);
    Bus().Publish<Died>(&one);
    EXPECT_EQ(log, (std::vector<std::string>{"a1"}));
}

TEST_F(EventBusTest, SubscriptionRejectsAnEventOfAnotherClass) {
    // Used without the bus, a subscription tests the runtime class of the event itself. Spawned is
    // refused, while SpecialDied passes because it is a Died.
    Subscription<Died> subscription{Delegate(&a, &Listener::OnDied)};
    EXPECT_EQ(MessageOf([&] { subscription.Publish(Spawned{}); }), "Event Item is not the correct type.");
    subscription.Publish(SpecialDied(4));  // an instance of the class: accepted
    EXPECT_EQ(log, (std::vector<std::string>{"a4"}));
    EXPECT_EQ(subscription.SubscriptionToken(), Delegate(&a, &Listener::OnDied));
}

TEST_F(EventBusTest, HandlerOfADeadReceiverIsSkipped) {
    auto life = std::make_shared<int>(0);
    // The third argument ties the handler to the lifetime of another object. The delegate must not
    // keep that object alive, or the reset below would not end it and "a1" would appear.
    Bus().Subscribe<Died>(Delegate<void(const Died&)>(&a, &Listener::OnDied, life));
    Bus().Subscribe<Died>(Delegate(&b, &Listener::OnDied));
    life.reset();
    Bus().Publish(Died(1));
    EXPECT_EQ(log, (std::vector<std::string>{"b1"}));
}

TEST_F(EventBusTest, EventFirstFormsPublishUnderEventBase) {
    Bus().Subscribe<Died>(Delegate(&a, &Listener::OnDied));
    Bus().Subscribe<EventBase>(Delegate(&b, &Listener::OnAny));
    // The argument is a Died, but this form files it under EventBase, so only b is called.
    // Subscribers to the concrete class do not hear events sent this way.
    EventBusBusExtensions::Publish(Died(1), Bus());
    EXPECT_EQ(log, (std::vector<std::string>{"bany"}));
}

TEST_F(EventBusTest, PublishAsyncDeliversOnAnotherThreadThenCallsBack) {
    std::thread::id handlerThread, callbackThread;
    std::vector<int> seen;
    Bus().Subscribe<Died>([&](const Died& e) {
        handlerThread = std::this_thread::get_id();
        seen.push_back(e.id);
    });
    std::promise<std::exception_ptr> done;
    {
        Died original(7);
        Bus().PublishAsync(original, [&](std::exception_ptr error) {
            callbackThread = std::this_thread::get_id();
            done.set_value(error);
        });
    }  // the bus delivers its own copy
    // A null exception pointer means the delivery succeeded. Blocking on the future also makes the
    // worker's writes to seen and the thread ids visible to this thread.
    EXPECT_EQ(done.get_future().get(), nullptr);
    // The future can become ready while the callback is still returning, so this wait keeps the
    // promise and the other captured locals alive until the worker has finished.
    EventBus::WaitForAsyncDeliveries();
    EXPECT_EQ(seen, (std::vector<int>{7}));
    EXPECT_NE(handlerThread, std::this_thread::get_id());
    EXPECT_EQ(callbackThread, handlerThread);
}

TEST_F(EventBusTest, PublishAsyncSkipsHandlersRemovedBeforeTheWorkerReachesThem) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // This handler holds the worker at the first subscription until the promise is fulfilled, so
    // the removal below is certain to happen before the second one's turn.
    Bus().Subscribe<Died>([released](const Died&) { released.wait(); });
    Bus().Subscribe<Died>(Delegate(&a, &Listener::OnDied));
    Bus().PublishAsync(Died(1));
    Bus().Unsubscribe<Died>(Delegate(&a, &Listener::OnDied));
    release.set_value();
    EventBus::WaitForAsyncDeliveries();
    EXPECT_TRUE(log.empty());
}

TEST_F(EventBusTest, PublishAsyncFailureGoesToTheCallbackOrTheLog) {
    Bus().Subscribe<Died>([](const Died&) { throw std::runtime_error("async handler failed"); });
    std::promise<std::exception_ptr> done;
    Bus().PublishAsync(Died(1), [&](std::exception_ptr error) { done.set_value(error); });
    const std::exception_ptr error = done.get_future().get();
    ASSERT_NE(error, nullptr);
    EXPECT_THROW(std::rethrow_exception(error), std::runtime_error);

    // Created after the first publish, so it captures only the failure that had no callback to
    // receive it.
    Engine::LogCapture capture;
    Bus().PublishAsync(Died(2));
    EventBus::WaitForAsyncDeliveries();
    EXPECT_TRUE(capture.HasError("async handler failed"));
}

TEST_F(EventBusTest, PublishAsyncRefusesToCutAnEvent) {
    Bus().Subscribe<Died>(Delegate(&a, &Listener::OnDied));
    // Seen through a base reference, this object would lose its derived part if copied as the
    // named class. Both forms refuse it with a message naming their own parameter, and the empty
    // log shows nothing was delivered.
    const SpecialDied special(1);
    const Died& asDied = special;
    EXPECT_NE(MessageOf([&] { Bus().PublishAsync<Died>(asDied); }).find("eventItem"), std::string::npos);
    const EventBase& asBase = special;
    EXPECT_NE(MessageOf([&] { EventBusBusExtensions::PublishAsync(asBase, Bus()); }).find("eventBase"),
              std::string::npos);
    EventBus::WaitForAsyncDeliveries();
    EXPECT_TRUE(log.empty());
}

TEST_F(EventBusTest, EventFirstAsyncFormKeepsTheEventWhole) {
    std::promise<int> got;
    Bus().Subscribe<EventBase>([&](const EventBase& e) {
        const auto* died = dynamic_cast<const Died*>(&e);
        // The value is -1 if the event arrives as a bare EventBase. Receiving 5 shows that the
        // copy kept its runtime class although it was filed under EventBase.
        got.set_value(died ? died->id : -1);
    });
    EventBusBusExtensions::PublishAsync(Died(5), Bus());
    EXPECT_EQ(got.get_future().get(), 5);
}

}  // namespace
}  // namespace Torvane::Core::EventsBus
