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
/// Every trip into the pool and out of it is a new life of the object: handles (Ref) to it
/// or to its parts taken before read as destroyed, so nothing that knew its last life (a
/// shot in flight, a held target) acts on the next one.
class Pool {
public:
    static Pool& I();

    /// The oldest waiting object of exactly class T, or null. It comes out in a new life.
    template <typename T>
    T* Get() {
        Queue* q = Find(typeid(T));
        if (!q) return nullptr;
        // Put filed it under its exact class, so the cast always succeeds.
        Engine::Component* component = q->Pop();
        if (component) NewLife(*component);
        return dynamic_cast<T*>(component);
    }

    /// Files the object under its own concrete class, whatever T names. The object is
    /// deactivated (pooled objects wait inactive) and starts a new life. An object already
    /// waiting is not filed twice.
    template <typename T>
    void Put(T* item) {
        if (!item) return;
        Engine::Component* component = item;
        const std::type_index type = typeid(*component);
        if (Waiting(type, *component)) return;
        // Deactivating may file other objects (arrows stuck in a unit), or this one from its
        // own OnDisable: queues are looked up again afterwards.
        Deactivate(*component);
        if (Waiting(type, *component)) return;
        NewLife(*component);
        FindOrAdd(type).Push(component);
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
        bool Holds(const Engine::Component* c) const;
    };

    bool Waiting(std::type_index type, const Engine::Component& component);
    static void Deactivate(Engine::Component& component);
    static void NewLife(Engine::Component& component);

    Queue* Find(std::type_index type);
    Queue& FindOrAdd(std::type_index type);

    std::vector<Queue> caches;
};

}  // namespace Torvane::Core
