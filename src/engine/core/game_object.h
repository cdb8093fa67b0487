#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace Torvane::Engine {

class Behaviour;

namespace Detail {
// A hook is skipped when the class (and every class between it and Behaviour) leaves it as
// Behaviour's empty one: then &T::Hook still names Behaviour's member. Hooks the call site
// cannot see (not public) count as overridden.
template <typename T>
constexpr std::uint8_t FrameHooksOf() {
    std::uint8_t mask = 0;
    if constexpr (!requires { &T::FixedUpdate; }) {
        mask |= 1;
    } else if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) {
        mask |= 1;
    }
    if constexpr (!requires { &T::Update; }) {
        mask |= 2;
    } else if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) {
        mask |= 2;
    }
    if constexpr (!requires { &T::LateUpdate; }) {
        mask |= 4;
    } else if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) {
        mask |= 4;
    }
    return mask;
}
}  // namespace Detail

/// A node of the scene graph: name, tag, layer, active flag, one Transform and the
/// components it owns, in the order they were added. Created by World::CreateGameObject
/// or World::Instantiate; owned by the world.
class GameObject {
public:
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";

    int layer() const { return layer_; }
    /// 0..31; anything else is rejected.
    void SetLayer(int layer);
    bool CompareTag(std::string_view t) const { return tag == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activating wakes components that never woke (Awake, OnEnable) and enables the rest;
    /// deactivating disables them and stops their routines. Applies to the whole subtree.
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }

    /// Adds a component. On a live, active object it wakes at once (Awake, then OnEnable
    /// when enabled); inside a prefab or scene builder it wakes with the rest of the tree.
    /// Adding a class derived from Transform replaces the default Transform, keeping its
    /// place and values.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args);

    /// First component that is a T by dynamic type (interfaces work), or null.
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    /// Depth first, this object first. Without includeInactive, inactive objects are skipped.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// The same into `out` (cleared first), so a caller that keeps its buffer allocates
    /// nothing once the buffer is big enough.
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    /// Calls `f(T&)` for each match in the same order as GetComponentsInChildren, without
    /// gathering them first. Components and children added by `f` on the way may or may not
    /// be visited; `f` must not remove any.
    template <typename T, typename F>
    void ForEachComponentInChildren(F&& f, bool includeInactive = false) const;
    /// This object, then its ancestors.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Keeps this object's tree alive across scene loads. On a child it marks the root.
    void DontDestroyOnLoad();
    bool isDontDestroyOnLoad() const;

    LifeHandle lifeHandle() const { return life_; }

private:
    friend class World;
    friend class Component;
    friend class Behaviour;

    explicit GameObject(std::string objectName);
    void Attach(std::unique_ptr<Component> component);
    void ReplaceTransform(std::unique_ptr<Transform> replacement);

    static inline GameObject* constructingOwner_ = nullptr;

    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool live_ = false;        // woken with its tree (or created outside a builder)
    bool destroying_ = false;  // teardown has begun; hooks no longer fire
    bool destroyQueued_ = false;
    bool dontDestroyOnLoad_ = false;
    LifeHandle life_;
    std::size_t worldIndex_ = 0;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

template <typename T, typename... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must derive from Component");
    static_assert(!std::is_same_v<T, Transform>, "AddComponent<Transform>: every object already has one");
    GameObject* saved = constructingOwner_;
    constructingOwner_ = this;
    std::unique_ptr<T> created;
    try {
        created = std::make_unique<T>(std::forward<Args>(args)...);
    } catch (...) {
        constructingOwner_ = saved;
        throw;
    }
    constructingOwner_ = saved;
    T& result = *created;
    created->classId_ = Detail::ComponentClassId<T>();
    if constexpr (std::is_base_of_v<Behaviour, T>) created->frameHooks_ = Detail::FrameHooksOf<T>();
    if constexpr (std::is_base_of_v<Transform, T>) {
        ReplaceTransform(std::move(created));
    } else {
        Attach(std::move(created));
    }
    return result;
}

template <typename T>
T* GameObject::GetComponent() const {
    if constexpr (std::is_same_v<T, Transform>) {
        return transform_;
    } else {
        for (const auto& c : components_)
            if (auto* t = c->template As<T>()) return t;
        return nullptr;
    }
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = c->template As<T>()) out.push_back(t);
    return out;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T, typename F>
void GameObject::ForEachComponentInChildren(F&& f, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    // By index: `f` may add components or children (a vector may move under an iterator).
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (auto* t = components_[i]->template As<T>()) f(*t);
    const auto& kids = transform_->children();
    for (std::size_t i = 0; i < kids.size(); ++i)
        kids[i]->gameObject().template ForEachComponentInChildren<T>(f, includeInactive);
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    ForEachComponentInChildren<T>([&out](T& t) { out.push_back(&t); }, includeInactive);
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    GetComponentsInChildren<T>(out, includeInactive);
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        if (!includeInactive && !go.activeInHierarchy_) continue;
        if (T* found = go.GetComponent<T>()) return found;
    }
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace Torvane::Engine
