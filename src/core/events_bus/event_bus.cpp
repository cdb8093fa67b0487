#include "core/events_bus/event_bus.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>

#include <cxxabi.h>

#include "engine/core/debug.h"

namespace Torvane::Core::EventsBus {

namespace Detail {
std::string ClassName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled != nullptr) ? demangled : type.name();
    std::free(demangled);
    return name;
}
}  // namespace Detail

namespace {

// The one background thread that runs PublishAsync deliveries, in the order they were asked
// for. Started on first use; drains its queue and joins at exit.
class AsyncDeliveryWorker {
public:
    static AsyncDeliveryWorker& Instance() {
        static AsyncDeliveryWorker worker;
        return worker;
    }

    void Enqueue(std::function<void()> job) {
        {
            std::lock_guard lock(mutex);
            jobs.push_back(std::move(job));
        }
        wake.notify_one();
    }

    void WaitIdle() {
        if (std::this_thread::get_id() == thread.get_id())
            throw std::logic_error("EventBus.WaitForAsyncDeliveries: called from the async worker itself");
        std::unique_lock lock(mutex);
        idle.wait(lock, [this] { return jobs.empty() && !busy; });
    }

    ~AsyncDeliveryWorker() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        thread.join();
    }

private:
    AsyncDeliveryWorker() : thread([this] { Run(); }) {}

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (jobs.empty()) return;  // stopping and drained
            std::function<void()> job = std::move(jobs.front());
            jobs.pop_front();
            busy = true;
            lock.unlock();
            job();
            job = nullptr;  // release the event and handlers before reporting idle
            lock.lock();
            busy = false;
            if (jobs.empty()) idle.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::function<void()>> jobs;
    bool busy = false;
    bool stopping = false;
    std::thread thread;  // last: starts after the rest is built
};

}  // namespace

// Removal during a delivery only marks the slot; it is erased when the outermost delivery over
// the list ends, so indexes of running deliveries stay valid.
class EventBus::DeliveryScope {
public:
    explicit DeliveryScope(SubscriptionList& l) : list(l) { ++list.delivering; }
    ~DeliveryScope() {
        if (--list.delivering == 0 && list.needsCompaction) {
            std::erase_if(list.slots, [](const std::shared_ptr<Slot>& s) { return s->removed.load(); });
            list.needsCompaction = false;
        }
    }
    DeliveryScope(const DeliveryScope&) = delete;
    DeliveryScope& operator=(const DeliveryScope&) = delete;

private:
    SubscriptionList& list;
};

EventBus::EventBus() = default;
EventBus::~EventBus() = default;

void EventBus::SubscribeTo(EventClass type, std::shared_ptr<Interfaces::ISubscription> subscription) {
    std::shared_ptr<SubscriptionList>& list = _subscriptions[type.key];
    if (!list) list = std::make_shared<SubscriptionList>();
    typeMap.push_back(TypePair{subscription->SubscriptionToken(), type});
    auto slot = std::make_shared<Slot>();
    slot->subscription = std::move(subscription);
    list->slots.push_back(std::move(slot));
}

void EventBus::UnsubscribeHandler(const Engine::DelegateBase& handler) {
    // The class comes from the handler's first subscription, not from the caller.
    const auto pair = std::find_if(typeMap.begin(), typeMap.end(),
                                   [&](const TypePair& p) { return p.method == handler; });
    if (pair == typeMap.end()) return;
    const auto found = _subscriptions.find(pair->type.key);
    if (found == _subscriptions.end()) return;
    SubscriptionList& list = *found->second;
    for (std::size_t i = 0; i < list.slots.size(); ++i) {
        Slot& slot = *list.slots[i];
        if (slot.removed.load() || !(slot.subscription->SubscriptionToken() == handler)) continue;
        slot.removed.store(true);
        if (list.delivering == 0)
            list.slots.erase(list.slots.begin() + static_cast<std::ptrdiff_t>(i));
        else
            list.needsCompaction = true;
        return;
    }
}

void EventBus::PublishTo(EventClass type, const EventBase& eventItem, DeliverFunction deliver) {
    const auto found = _subscriptions.find(type.key);
    if (found == _subscriptions.end()) return;
    // A handler may clear the controller and so destroy this bus; from here on only the list,
    // held here, is touched.
    const std::shared_ptr<SubscriptionList> keep = found->second;
    SubscriptionList& list = *keep;
    const std::size_t count = list.slots.size();
    DeliveryScope scope(list);
    for (std::size_t i = 0; i < count; ++i) {
        // Re-read each turn: a handler that subscribes may reallocate the slots.
        const Slot& slot = *list.slots[i];
        if (slot.removed.load(std::memory_order_relaxed)) continue;
        deliver(*slot.subscription, eventItem);
    }
}

void EventBus::PublishAsyncTo(EventClass type, std::shared_ptr<const EventBase> eventItem,
                              AsyncCallback callback) {
    // The snapshot is taken here, on the publishing thread, so the worker never reads the
    // bus's lists; it only checks the removal flag of each snapshotted slot.
    std::vector<std::shared_ptr<Slot>> snapshot;
    if (const auto found = _subscriptions.find(type.key); found != _subscriptions.end()) {
        for (const auto& slot : found->second->slots)
            if (!slot->removed.load()) snapshot.push_back(slot);
    }
    AsyncDeliveryWorker::Instance().Enqueue(
        [snapshot = std::move(snapshot), eventItem = std::move(eventItem), callback = std::move(callback),
         typeName = type.info] {
            std::exception_ptr error;
            try {
                for (const auto& slot : snapshot) {
                    if (slot->removed.load()) continue;
                    slot->subscription->Publish(*eventItem);
                }
            } catch (...) {
                error = std::current_exception();
            }
            try {
                if (callback) {
                    callback(error);
                } else if (error) {
                    std::rethrow_exception(error);
                }
            } catch (const std::exception& e) {
                Engine::Debug::LogError("EventBus.PublishAsync of {}: {}", Detail::ClassName(*typeName), e.what());
            } catch (...) {
                Engine::Debug::LogError("EventBus.PublishAsync of {}: unknown failure", Detail::ClassName(*typeName));
            }
        });
}

void EventBus::WaitForAsyncDeliveries() { AsyncDeliveryWorker::Instance().WaitIdle(); }

std::size_t EventBus::CountIn(EventClass type) const {
    const auto found = _subscriptions.find(type.key);
    if (found == _subscriptions.end()) return 0;
    std::size_t count = 0;
    for (const auto& slot : found->second->slots)
        if (!slot->removed.load()) ++count;
    return count;
}

}  // namespace Torvane::Core::EventsBus
