#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Torvane::Engine {

class Behaviour;
class Component;

/// The one scene graph. Objects are kept, and every hook is called, in creation order.
/// Main thread only.
class World {
public:
    /// A new active object at the root. Inside a prefab or scene builder it wakes with the
    /// rest of the tree; elsewhere its components wake as they are added.
    static GameObject& CreateGameObject(std::string name = "GameObject");

    /// Builds a fresh tree from the prefab under `parent` (null: at the root), then calls
    /// Awake and OnEnable on the components of its active objects in hierarchy order.
    /// Inside another builder the wake waits for the outermost build. An empty prefab is
    /// rejected; if the builder throws, the partial tree is discarded and the error passed on.
    static GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    /// As above, placing the root at a world position and rotation before it wakes.
    static GameObject& Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                                   Transform* parent = nullptr);

    /// Destroys at the end of the frame: OnDisable of the whole subtree, then OnDestroy,
    /// children before parents. Until then the object stays alive. A null target is ignored.
    static void Destroy(GameObject* object);
    static void Destroy(GameObject& object) { Destroy(&object); }
    /// Removes one component at the end of the frame. The Transform cannot be removed.
    static void Destroy(Component* component);
    /// Destroys now, for tests and tools; never from a hook of the object being destroyed.
    static void DestroyImmediate(GameObject* object);
    static void DestroyImmediate(Component* component);

    /// Components of type T (by dynamic type) in creation order of their objects.
    template <typename T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    template <typename T>
    static T* FindObjectOfType(bool includeInactive = false);
    /// First active object with that name or tag, or null.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);

    /// Every live object in creation order; may hold nulls for objects destroyed this frame.
    static const std::vector<GameObject*>& Objects();
    static std::size_t objectCount();

    /// Call the matching hook on every enabled behaviour of active objects, in creation order.
    static void SendApplicationPause(bool paused);
    static void SendApplicationFocus(bool focused);
    static void SendApplicationQuit();

private:
    friend class Engine;
    friend class SceneManager;
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;

    static GameObject& Spawn(const Prefab& prefab, Transform* parent, const Vector3* position,
                             const Quaternion* rotation);

    // Frame steps.
    static void RunStarts();
    static void RunFixedUpdates();
    static void RunUpdates();
    static void RunLateUpdates();
    static void FlushDestroys();

    // Scene changes.
    static void BuildScene(const std::function<void()>& builder);
    static void DestroySceneObjects();
    static void Reset();

    // Notifications from objects.
    static void OnComponentAdded(GameObject& object, Component& component);
    static void OnActiveChanged(GameObject& object);
    static void OnParentChanged(GameObject& object);
    static void EnableIfReady(Behaviour& behaviour);
    static void DisableIfActive(Behaviour& behaviour);
    static int RootIndexOf(const GameObject& object);
};

template <typename T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* go : Objects()) {
        if (!go || (!includeInactive && !go->activeInHierarchy())) continue;
        for (const auto& c : go->components())
            if (auto* t = c->template As<T>()) out.push_back(t);
    }
    return out;
}

template <typename T>
T* World::FindObjectOfType(bool includeInactive) {
    for (GameObject* go : Objects()) {
        if (!go || (!includeInactive && !go->activeInHierarchy())) continue;
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

}  // namespace Torvane::Engine
