#pragma once

#include <cstddef>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Torvane::Core {

/// Recycles scene components (units, projectiles, effects, pop-ups) by concrete class, first
/// in, first out. It owns nothing: a waiting object that dies with its scene is skipped.
class Pool {
public:
    static Pool& I();

    /// The oldest waiting object of exactly class T, or null.
    template <typename T>
    T* Get() {
        Queue* q = Find(typeid(T));
        if (!q) return nullptr;
        // Put filed it under its exact class, so the cast always succeeds.
        return dynamic_cast<T*>(q->Pop());
    }

    /// Files the object under its own concrete class, whatever T names.
    template <typename T>
    void Put(T* item) {
        if (!item) return;
        Engine::Component* component = item;
        FindOrAdd(typeid(*component)).Push(component);
    }

    /// Forgets every waiting object; they are not destroyed.
    void Clear();

    /// Waiting objects of exactly class T (dead ones included until they are skipped).
    template <typename T>
    std::size_t CountOf() const {
        const Queue* q = const_cast<Pool*>(this)->Find(typeid(T));
        return q ? q->size : 0;
    }

private:
    // A ring buffer: after warm-up a put/get cycle never touches the heap.
    struct Queue {
        std::type_index type;
        std::vector<Engine::Ref<Engine::Component>> items;
        std::size_t head = 0;
        std::size_t size = 0;

        void Push(Engine::Component* c);
        Engine::Component* Pop();
    };

    Queue* Find(std::type_index type);
    Queue& FindOrAdd(std::type_index type);

    std::vector<Queue> caches;
};

}  // namespace Torvane::Core
