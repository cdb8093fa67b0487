#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Torvane::Engine {

class GameObject;
class Transform;

namespace Detail {
// Concrete component classes are numbered as they are first added to an object. What a cast
// from a component of one class to a queried class gives is fixed by the two classes, so it
// is learnt once per pair with dynamic_cast and then read from a table: lookups that scan
// every component of an object (GetComponent, hit-testing, the frame loop) stay cheap.
inline constexpr std::uint32_t kCastTableSize = 1024;
std::uint32_t NextComponentClassId();
template <typename T>
std::uint32_t ComponentClassId() {
    static const std::uint32_t id = NextComponentClassId();
    return id;
}
// Per queried class: 0 not learnt yet; even, not one; odd, one at byte offset (value >> 1)
// from the Component base. Atomic so that a lookup off the main thread is still sound.
template <typename T>
struct CastTable {
    static inline std::atomic<std::int32_t> entries[kCastTableSize];
};
}  // namespace Detail

/// A slot in the liveness table plus the generation it was issued with (see ref.h).
struct LifeHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
};

/// Base of everything attached to a game object. Created only through
/// GameObject::AddComponent, owned by its object, destroyed with it or by World::Destroy.
/// gameObject() and transform() are valid from the constructor on.
class Component {
public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    /// The name of the owning object.
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;

    template <typename T>
    T* GetComponent() const;
    /// This component as a T by dynamic type (interfaces work), or null: what dynamic_cast
    /// gives, for a table read once the pair of classes has been seen.
    template <typename T>
    T* As() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

    /// Expires when this component is destroyed; event delegates hold it to skip handlers of
    /// dead receivers. The first call allocates the token; later calls share it.
    std::weak_ptr<void> LifetimeToken() const;
    LifeHandle lifeHandle() const { return life_; }

protected:
    Component();

private:
    friend class GameObject;
    friend class World;

    GameObject* gameObject_;
    LifeHandle life_;
    mutable std::shared_ptr<void> lifetime_;
    bool destroyQueued_ = false;
    std::uint32_t classId_ = 0;  // of the concrete class once fully built; 0: ask dynamic_cast
    // Which per-frame hooks (FixedUpdate, Update, LateUpdate bits) the class overrides; the
    // world calls only those. All, unless AddComponent knew the class.
    std::uint8_t frameHooks_ = 0x7;
};

template <typename T>
T* Component::As() const {
    using U = std::remove_cv_t<T>;
    auto* self = const_cast<Component*>(this);
    if constexpr (std::is_base_of_v<U, Component>) {
        return self;
    } else {
        const std::uint32_t id = classId_;
        if (id == 0 || id >= Detail::kCastTableSize) return dynamic_cast<U*>(self);
        std::atomic<std::int32_t>& slot = Detail::CastTable<U>::entries[id];
        std::int32_t entry = slot.load(std::memory_order_relaxed);
        if (entry == 0) {
            U* cast = dynamic_cast<U*>(self);
            entry = cast ? static_cast<std::int32_t>(reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(self)) * 2 + 1 : 2;
            slot.store(entry, std::memory_order_relaxed);
        }
        if ((entry & 1) == 0) return nullptr;
        if constexpr (std::is_base_of_v<Component, U>) {
            return static_cast<U*>(self);
        } else {
            return reinterpret_cast<U*>(reinterpret_cast<char*>(self) + (entry >> 1));
        }
    }
}

}  // namespace Torvane::Engine
