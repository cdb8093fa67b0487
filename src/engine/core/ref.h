#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"

namespace Torvane::Engine {

class GameObject;

/// Liveness of engine objects. Every game object and component holds a slot; the slot's
/// generation moves on when the object dies, so a stale handle reads as dead in O(1).
/// Main thread only.
class LifeTable {
public:
    static LifeHandle Acquire();
    static void Release(LifeHandle handle);
    static bool IsAlive(LifeHandle h) {
        return h.index < generations_.size() && generations_[h.index] == h.generation;
    }

private:
    // Slot 0 is never handed out, so a default handle is always dead.
    static inline std::vector<std::uint32_t> generations_{1u};
    static inline std::vector<std::uint32_t> free_;
};

/// A weak handle to a game object, a component, or an interface a component implements.
/// Get() is null once the target is destroyed (by Destroy at the end of the frame, by
/// DestroyImmediate, by a scene change or by the engine reset). Copying and checking cost
/// a few loads; nothing allocates.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) life_ = LifeOf(target);
    }
    Ref(T& target) : Ref(&target) {}
    template <typename U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& other) : ptr_(other.ptr_), life_(other.life_) {}

    T* Get() const { return ptr_ && LifeTable::IsAlive(life_) ? ptr_ : nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    /// Callers must check the target is alive first; a dead target throws.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    void Reset() { *this = Ref(); }

    /// The target viewed as another class or interface; empty when it is not one.
    template <typename U>
    Ref<U> As() const {
        Ref<U> out;
        if (T* p = Get()) {
            if (U* u = dynamic_cast<U*>(p)) {
                out.ptr_ = u;
                out.life_ = life_;
            }
        }
        return out;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    template <typename U>
    friend class Ref;

    static LifeHandle LifeOf(T* target) {
        if constexpr (std::is_base_of_v<Component, T>) {
            return static_cast<const Component*>(target)->lifeHandle();
        } else if constexpr (std::is_same_v<std::remove_cv_t<T>, GameObject>) {
            return target->lifeHandle();
        } else {
            static_assert(std::is_polymorphic_v<T>, "Ref<T> needs a component, a game object or a polymorphic interface");
            const auto* component = dynamic_cast<const Component*>(target);
            if (!component) throw std::invalid_argument("Ref: target is not implemented by a component");
            return component->lifeHandle();
        }
    }

    T* Checked() const {
        T* p = Get();
        if (!p) throw std::logic_error("Ref: target is destroyed or empty");
        return p;
    }

    T* ptr_ = nullptr;
    LifeHandle life_;
};

}  // namespace Torvane::Engine
