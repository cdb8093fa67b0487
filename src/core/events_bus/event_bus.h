#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/events_bus/i_event_bus.h"
#include "engine/core/delegate.h"

namespace Torvane::Core::EventsBus {

/// The bus: per event class, the subscriptions in subscription order.
class EventBus final : public Interfaces::IEventBus {
public:
    /// One record per Subscribe, never removed: which class a handler was subscribed for.
    struct TypePair {
        Engine::DelegateBase method;
        EventClass type;
    };

    EventBus();
    ~EventBus() override;
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;

    /// Blocks until every PublishAsync delivery queued so far (by any bus) has finished.
    /// Must not be called from a handler running on the worker.
    static void WaitForAsyncDeliveries();

    /// Subscriptions currently in E's list (for tests and diagnostics).
    template <typename E>
    std::size_t SubscriptionCount() const {
        return CountIn(Detail::EventClassOf<E>());
    }
    const std::vector<TypePair>& TypeMap() const { return typeMap; }

protected:
    void SubscribeTo(EventClass type, std::shared_ptr<Interfaces::ISubscription> subscription) override;
    void UnsubscribeHandler(const Engine::DelegateBase& handler) override;
    void PublishTo(EventClass type, const EventBase& eventItem, DeliverFunction deliver) override;
    void PublishAsyncTo(EventClass type, std::shared_ptr<const EventBase> eventItem,
                        AsyncCallback callback) override;

private:
    struct Slot {
        std::shared_ptr<Interfaces::ISubscription> subscription;
        std::atomic<bool> removed{false};
    };
    struct SubscriptionList {
        std::vector<std::shared_ptr<Slot>> slots;
        int delivering = 0;  // nesting depth of deliveries running over this list
        bool needsCompaction = false;
    };
    class DeliveryScope;

    std::size_t CountIn(EventClass type) const;

    std::unordered_map<const void*, std::shared_ptr<SubscriptionList>> _subscriptions;
    std::vector<TypePair> typeMap;
};

}  // namespace Torvane::Core::EventsBus
