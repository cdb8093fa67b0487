#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Torvane::Engine {

class GameObject;
class Transform;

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
    // Which per-frame hooks (FixedUpdate, Update, LateUpdate bits) the class overrides; the
    // world calls only those. All, unless AddComponent knew the class.
    std::uint8_t frameHooks_ = 0x7;
};

}  // namespace Torvane::Engine
