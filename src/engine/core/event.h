#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/delegate.h"

namespace Torvane::Engine {

/// An ordered list of handlers. `Invoke` calls the handlers subscribed when it began, in
/// subscription order; one unsubscribed before its turn is skipped, one subscribed meanwhile
/// is first called by the next `Invoke`. Dead handlers (expired lifetime token) are skipped.
/// A handler's exception ends the delivery and reaches the caller of `Invoke`.
/// Main thread only.
template <typename... Args>
class Event {
public:
    using Handler = Delegate<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    /// Appends a handler; the same handler twice is called twice.
    void Subscribe(Handler handler) {
        if (handler.IsMissing()) throw std::invalid_argument("Event.Subscribe: handler is missing");
        if (!list) list = std::make_shared<List>();
        list->entries.push_back(Entry{std::move(handler), false});
    }

    /// Removes the first handler equal to the given one; false when there is none.
    bool Unsubscribe(const Handler& handler) {
        if (!list) return false;
        for (std::size_t i = 0; i < list->entries.size(); ++i) {
            Entry& entry = list->entries[i];
            if (entry.removed || !(entry.handler == handler)) continue;
            Remove(i);
            return true;
        }
        return false;
    }

    void Invoke(Args... args) {
        if (!list) return;
        // Holding the list keeps every handler alive even if a handler destroys this event.
        const std::shared_ptr<List> keep = list;
        List& current = *keep;
        const std::size_t count = current.entries.size();
        DeliveryScope scope(current);
        for (std::size_t i = 0; i < count; ++i) {
            // Re-read each turn: a handler that subscribes may reallocate the entries.
            const Entry& entry = current.entries[i];
            if (entry.removed) continue;
            entry.handler(args...);
        }
    }

    void Clear() {
        if (!list) return;
        if (list->delivering == 0) {
            list->entries.clear();
            return;
        }
        for (Entry& entry : list->entries) entry.removed = true;
        list->needsCompaction = true;
    }

    /// Number of handlers subscribed (dead ones included).
    std::size_t Count() const {
        if (!list) return 0;
        return static_cast<std::size_t>(std::count_if(list->entries.begin(), list->entries.end(),
                                                      [](const Entry& e) { return !e.removed; }));
    }
    bool Empty() const { return Count() == 0; }

private:
    struct Entry {
        Handler handler;
        bool removed = false;
    };
    struct List {
        std::vector<Entry> entries;
        int delivering = 0;  // nesting depth of Invoke calls running over this list
        bool needsCompaction = false;
    };
    // Removal during a delivery only marks the entry; it is erased when the outermost delivery
    // ends, so indexes of running deliveries stay valid.
    class DeliveryScope {
    public:
        explicit DeliveryScope(List& l) : list(l) { ++list.delivering; }
        ~DeliveryScope() {
            if (--list.delivering == 0 && list.needsCompaction) {
                std::erase_if(list.entries, [](const Entry& e) { return e.removed; });
                list.needsCompaction = false;
            }
        }
        DeliveryScope(const DeliveryScope&) = delete;
        DeliveryScope& operator=(const DeliveryScope&) = delete;

    private:
        List& list;
    };

    void Remove(std::size_t index) {
        if (list->delivering == 0) {
            list->entries.erase(list->entries.begin() + static_cast<std::ptrdiff_t>(index));
            return;
        }
        list->entries[index].removed = true;
        list->needsCompaction = true;
    }

    std::shared_ptr<List> list;
};

}  // namespace Torvane::Engine
