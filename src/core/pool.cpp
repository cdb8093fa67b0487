/*
 * Keeps idle components for reuse in one ring queue per type, first in, first out. The queues hold
 * references that may stop resolving while they wait, so Pop checks each one as it takes it out.
 * Switching an object off and renewing it are separate steps from queueing.
 */
#include "core/pool.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace Torvane::Core {

Pool& Pool::I() {
    static Pool pool;
    return pool;
}

void Pool::Clear() {
    for (Queue& q : caches) {
        for (auto& r : q.items) r.Reset();
        q.head = 0;
        q.size = 0;
    }
}

void Pool::Queue::Push(Engine::Component* c) {
    if (size == items.size()) {
        // Grow by unrolling the ring into a larger buffer, oldest first.
        std::vector<Engine::Ref<Engine::Component>> grown;
        grown.reserve(items.empty() ? 8 : items.size() * 2);
        for (std::size_t i = 0; i < size; ++i) grown.push_back(items[(head + i) % items.size()]);
        // The ring wraps at items.size(), so the spare capacity must become real empty slots.
        grown.resize(grown.capacity());
        items = std::move(grown);
        head = 0;
    }
    // The tail wraps round: with 8 slots, head 6 and size 3, the new entry lands in slot 1.
    items[(head + size) % items.size()] = Engine::Ref<Engine::Component>(c);
    ++size;
}

// Discards entries whose component is gone until a live one turns up; null means the queue ran
// empty. The modulo is never by zero, since size above 0 implies a buffer.
Engine::Component* Pool::Queue::Pop() {
    while (size > 0) {
        Engine::Ref<Engine::Component>& slot = items[head];
        Engine::Component* c = slot.Get();
        slot.Reset();
        head = (head + 1) % items.size();
        --size;
        if (c) return c;
    }
    return nullptr;
}

bool Pool::Queue::Holds(const Engine::Component* c) const {
    for (std::size_t i = 0; i < size; ++i)
        if (items[(head + i) % items.size()].Get() == c) return true;
    return false;
}

bool Pool::Waiting(std::type_index type, const Engine::Component& component) {
    const Queue* q = Find(type);
    return q && q->Holds(&component);
}

void Pool::Deactivate(Engine::Component& component) {
    Engine::GameObject& object = component.gameObject();
    if (object.activeSelf()) object.SetActive(false);
}

void Pool::NewLife(Engine::Component& component) { Engine::World::Renew(component.gameObject()); }

Pool::Queue* Pool::Find(std::type_index type) {
    for (Queue& q : caches)
        if (q.type == type) return &q;
    return nullptr;
}

Pool::Queue& Pool::FindOrAdd(std::type_index type) {
    if (Queue* q = Find(type)) return *q;
    caches.push_back(Queue{type, {}, 0, 0});
    return caches.back();
}

}  // namespace Torvane::Core
