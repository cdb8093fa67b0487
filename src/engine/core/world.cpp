/*
 * Holds the lists of objects and behaviours and drives their life cycle from creation through the
 * frame hooks to destruction. Objects made inside BuildScene stay asleep until the outermost build
 * ends; outside a build they are live at once. Awake and OnEnable run when an object is both live
 * and active, while Start waits in a queue for RunStarts. Destroy only queues, and FlushDestroys
 * does the teardown. DestroyImmediate leaves null slots so that index loops already running stay
 * valid; FlushDestroys closes those holes, so it must not run inside such a loop.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/behaviour.h"
#include "engine/core/debug.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/tags.h"

namespace Torvane::Engine {

namespace {

// The object may die before the build ends, so `life` must be checked before `object` is followed.
struct Pending {
    GameObject* object;
    LifeHandle life;
};

// One queued destruction: either `object` or `component` is set and the other is null. `life`
// tells whether the target still exists when its turn comes.
struct Doomed {
    GameObject* object;
    Component* component;
    LifeHandle life;
};

struct WorldState {
    std::vector<GameObject*> objects;     // creation order; null where destroyed this frame
    std::vector<Behaviour*> behaviours;   // creation order; null where destroyed this frame
    // The same, per frame hook, holding only the classes that override it: most components
    // have no FixedUpdate or LateUpdate, and a battle holds thousands of them.
    std::vector<Behaviour*> hookLists[3];
    std::vector<Behaviour*> startQueue;   // enabled, not yet started
    std::vector<Pending> pendingWake;     // created inside a build, waiting for its end
    std::vector<Doomed> destroyQueue;
    // Number of BuildScene calls now running, one inside another; above 0, new objects are not
    // live.
    int buildDepth = 0;
    std::size_t liveObjects = 0;
    // Set when a slot was nulled, so that FlushDestroys compacts and renumbers only when needed.
    bool objectHoles = false;
    bool behaviourHoles = false;
};

WorldState& W() {
    static WorldState state;
    return state;
}

// A failing hook is reported and the frame goes on, as the rest of the world must still run.
template <typename F>
void Call(Behaviour& b, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogError("{} of '{}' failed: {}", hook, b.name(), e.what());
    }
}

// Children come before their parent: for R with children A and B, and C under A, the order is C,
// A, B, R.
void CollectPostOrder(GameObject& go, std::vector<GameObject*>& out) {
    for (Transform* child : go.transform().children()) CollectPostOrder(child->gameObject(), out);
    out.push_back(&go);
}

}  // namespace

GameObject& World::CreateGameObject(std::string name) {
    WorldState& w = W();
    auto* go = new GameObject(std::move(name));
    // The index must match the object's slot, as DestroyImmediate clears the slot through it
    // without a search.
    go->worldIndex_ = w.objects.size();
    w.objects.push_back(go);
    ++w.liveObjects;
    if (w.buildDepth > 0)
        w.pendingWake.push_back({go, go->life_});
    else
        go->live_ = true;
    return *go;
}

GameObject& World::Instantiate(const Prefab& prefab, Transform* parent) {
    return Spawn(prefab, parent, nullptr, nullptr);
}

GameObject& World::Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent) {
    return Spawn(prefab, parent, &position, &rotation);
}

GameObject& World::Spawn(const Prefab& prefab, Transform* parent, const Vector3* position,
                         const Quaternion* rotation) {
    if (prefab.empty()) throw std::invalid_argument("World::Instantiate: prefab is empty (it has no builder)");
    if (parent && parent->gameObject().destroying_)
        throw std::invalid_argument(
            fmt::format("World::Instantiate: parent '{}' of '{}' is being destroyed", parent->name(), prefab.name()));
    GameObject* root = nullptr;
    BuildScene([&] {
        root = &CreateGameObject(prefab.name());
        // Attached before the builder runs, with local values kept, so the builder already works
        // under the final parent.
        if (parent) root->transform().SetParent(parent, false);
        prefab.Build(*root);
        // Applied after the builder, so a given world pose wins over the one the builder set, and
        // before Awake, which waits for the end of the build.
        if (position) root->transform().SetPosition(*position);
        if (rotation) root->transform().SetRotation(*rotation);
    });
    return *root;
}

void World::BuildScene(const std::function<void()>& builder) {
    WorldState& w = W();
    // Marks where this build's entries begin. If the outer build made 3 objects and a nested one
    // fails after 2 more, the mark is 3 and only entries 3 and 4 are discarded.
    const std::size_t mark = w.pendingWake.size();
    ++w.buildDepth;
    try {
        builder();
    } catch (...) {
        --w.buildDepth;
        // Discard what this build made; none of it woke, so no hooks run.
        std::vector<Pending> made(W().pendingWake.begin() + static_cast<std::ptrdiff_t>(mark), W().pendingWake.end());
        W().pendingWake.resize(mark);
        // Newest first; destroying a parent takes its children along, hence the check that each
        // entry is still alive.
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            if (LifeTable::IsAlive(it->life)) DestroyImmediate(it->object);
        throw;
    }
    --w.buildDepth;
    // A nested build leaves its entries in the list for the outermost build to wake.
    if (w.buildDepth > 0) return;

    std::vector<Pending> batch(w.pendingWake.begin() + static_cast<std::ptrdiff_t>(mark), w.pendingWake.end());
    // Emptied before waking, because an Awake may itself build objects and use this list again.
    w.pendingWake.resize(mark);
    // Wakes an object's components in order, each with Awake and then OnEnable, before going on to
    // its children. An inactive object becomes live without any hook; OnActiveChanged gives it
    // Awake when it is first activated.
    auto wakeTree = [](auto& self, GameObject& go) -> void {
        if (!go.live_) {
            go.live_ = true;
            if (go.activeInHierarchy_ && !go.destroying_) {
                for (std::size_t i = 0; i < go.components_.size(); ++i) {
                    // A hook of an earlier component may have deactivated or destroyed the object.
                    if (!go.activeInHierarchy_ || go.destroying_) break;
                    if (auto* b = go.components_[i]->As<Behaviour>()) {
                        if (!b->awoken_) {
                            // Set before the call, so that a hook changing the active state cannot
                            // lead to a second Awake.
                            b->awoken_ = true;
                            Call(*b, "Awake", [&] { b->Awake(); });
                        }
                        EnableIfReady(*b);
                    }
                }
            }
        }
        const auto& kids = go.transform().children();
        // Indexed with the size read again each time, since hooks may add children and move the
        // list's storage.
        for (std::size_t i = 0; i < kids.size(); ++i) self(self, kids[i]->gameObject());
    };
    for (const Pending& p : batch) {
        // Liveness comes first, as the pointer may dangle. An object that is already live was
        // woken by an earlier entry's walk.
        if (!LifeTable::IsAlive(p.life) || p.object->live_) continue;
        Transform* parent = p.object->transform().parent();
        if (parent && !parent->gameObject().live_) continue;  // woken with its parent
        wakeTree(wakeTree, *p.object);
    }
}

// Registers a behaviour in the lists, and wakes it at once if its object is live and active.
// During a build the object is not live, so waking is left to the end of BuildScene.
void World::OnComponentAdded(GameObject& go, Component& component) {
    auto* b = component.As<Behaviour>();
    if (!b) return;
    WorldState& w = W();
    b->worldIndex_ = w.behaviours.size();
    w.behaviours.push_back(b);
    for (int k = 0; k < 3; ++k) {
        // Bit k of frameHooks_ goes with hookLists[k]: 0 for FixedUpdate, 1 for Update, 2 for
        // LateUpdate.
        if (!(b->frameHooks_ & (1u << k))) continue;
        b->hookIndex_[k] = w.hookLists[k].size();
        w.hookLists[k].push_back(b);
    }
    if (go.live_ && go.activeInHierarchy_ && !go.destroying_) {
        b->awoken_ = true;
        Call(*b, "Awake", [&] { b->Awake(); });
        EnableIfReady(*b);
    }
}

void World::EnableIfReady(Behaviour& b) {
    GameObject& go = b.gameObject();
    // Every condition for running is tested here, so callers may call it at any time; an active
    // behaviour gets no second OnEnable.
    if (b.active_ || !b.enabled_ || !b.awoken_ || !go.live_ || !go.activeInHierarchy_ || go.destroying_) return;
    b.active_ = true;
    Call(b, "OnEnable", [&] { b.OnEnable(); });
    // Checked again because OnEnable may have switched the behaviour off. Start runs once in its
    // life, so later enables do not queue it.
    if (b.active_ && !b.started_ && !b.startQueued_) {
        b.startQueued_ = true;
        W().startQueue.push_back(&b);
    }
}

void World::DisableIfActive(Behaviour& b) {
    if (!b.active_) return;
    // Cleared before the hook, so a nested call cannot run OnDisable twice.
    b.active_ = false;
    Call(b, "OnDisable", [&] { b.OnDisable(); });
}

void World::OnActiveChanged(GameObject& go) {
    Transform* parent = go.transform().parent();
    bool parentActive = parent ? parent->gameObject().activeInHierarchy() : true;
    // Friend access is needed for the flags, so the walk lives here.
    struct Walk {
        static void Run(GameObject& o, bool parentIsActive) {
            bool now = parentIsActive && o.activeSelf_;
            // Descendants depend only on this combined state, so if it is unchanged the whole
            // subtree can be skipped.
            if (now == o.activeInHierarchy_) return;
            o.activeInHierarchy_ = now;
            if (o.live_ && !o.destroying_) {
                for (std::size_t i = 0; i < o.components_.size(); ++i) {
                    auto* b = o.components_[i]->As<Behaviour>();
                    if (!b) continue;
                    if (now) {
                        // An earlier component's hook may have turned the object off again during
                        // this loop.
                        if (!o.activeInHierarchy_) break;
                        if (!b->awoken_) {
                            b->awoken_ = true;
                            Call(*b, "Awake", [&] { b->Awake(); });
                        }
                        EnableIfReady(*b);
                    } else {
                        DisableIfActive(*b);
                        // Deactivation stops only the routines selected by false; those selected
                        // by true are stopped on destruction.
                        RoutineScheduler::StopOwnedBy(*b, false);
                    }
                }
            }
            const auto& kids = o.transform().children();
            // Passes on the current state, not `now`, because a hook above may have changed it.
            for (std::size_t i = 0; i < kids.size(); ++i) Run(kids[i]->gameObject(), o.activeInHierarchy_);
        }
    };
    Walk::Run(go, parentActive);
}

void World::OnParentChanged(GameObject& go) { OnActiveChanged(go); }

// Only queues, so the object stays usable until FlushDestroys. Null, a repeated call and an object
// already being torn down are ignored.
void World::Destroy(GameObject* object) {
    if (!object || object->destroyQueued_ || object->destroying_) return;
    object->destroyQueued_ = true;
    W().destroyQueue.push_back({object, nullptr, object->life_});
}

void World::Destroy(Component* component) {
    if (!component) return;
    if (component == &component->gameObject().transform())
        throw std::invalid_argument(fmt::format(
            "World::Destroy: component is the Transform of '{}'; destroy the object instead", component->name()));
    if (component->destroyQueued_) return;
    component->destroyQueued_ = true;
    W().destroyQueue.push_back({nullptr, component, component->life_});
}

// Tears down a whole subtree in passes: mark, disable, OnDestroy, unlink, delete. Each pass covers
// all the collected objects before the next begins, so no collected object is deleted while these
// hooks run.
void World::DestroyImmediate(GameObject* root) {
    if (!root || root->destroying_) return;
    WorldState& w = W();
    std::vector<GameObject*> order;
    CollectPostOrder(*root, order);
    // Marked before any hook runs, so a nested DestroyImmediate on any of these objects returns at
    // once and EnableIfReady refuses to enable their behaviours.
    for (GameObject* go : order) go->destroying_ = true;
    for (GameObject* go : order) {
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            if (auto* b = go->components_[i]->As<Behaviour>()) {
                DisableIfActive(*b);
                RoutineScheduler::StopOwnedBy(*b, false);
                RoutineScheduler::StopOwnedBy(*b, true);
            }
        }
    }
    for (GameObject* go : order) {
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            auto* b = go->components_[i]->As<Behaviour>();
            // A behaviour that never had Awake gets no OnDestroy either.
            if (b && b->awoken_) Call(*b, "OnDestroy", [&] { b->OnDestroy(); });
        }
    }
    Transform& rootTransform = *root->transform_;
    // Only the root needs unlinking from a parent, since the parents of the other objects are
    // deleted with them.
    if (Transform* parent = rootTransform.parent_) {
        auto& siblings = parent->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &rootTransform));
        rootTransform.parent_ = nullptr;
    }
    // Children attached by a hook during teardown are let go rather than left dangling.
    for (GameObject* go : order)
        for (Transform* child : go->transform_->children_)
            if (!child->gameObject().destroying_) child->parent_ = nullptr;
    for (GameObject* go : order) {
        for (auto& c : go->components_) {
            if (auto* b = c->As<Behaviour>()) {
                // Stopped a second time because OnDisable or OnDestroy may have started new
                // routines.
                RoutineScheduler::StopOwnedBy(*b, false);
                RoutineScheduler::StopOwnedBy(*b, true);
                // Nulled, not erased: erasing would shift later entries under a loop in progress
                // and make their stored indices wrong.
                w.behaviours[b->worldIndex_] = nullptr;
                for (int k = 0; k < 3; ++k)
                    if (b->frameHooks_ & (1u << k)) w.hookLists[k][b->hookIndex_[k]] = nullptr;
                w.behaviourHoles = true;
                // The start queue stores no index in the behaviour, so its entry has to be
                // searched for.
                if (b->startQueued_) std::replace(w.startQueue.begin(), w.startQueue.end(), b, static_cast<Behaviour*>(nullptr));
            }
            c->lifetime_.reset();
        }
        w.objects[go->worldIndex_] = nullptr;
        w.objectHoles = true;
        --w.liveObjects;
        delete go;
    }
}

void World::DestroyImmediate(Component* component) {
    if (!component) return;
    GameObject& go = component->gameObject();
    if (component == go.transform_)
        throw std::invalid_argument(fmt::format(
            "World::DestroyImmediate: component is the Transform of '{}'; destroy the object instead", go.name));
    // The teardown of the whole object is already under way and will delete this component.
    if (go.destroying_) return;
    WorldState& w = W();
    if (auto* b = component->As<Behaviour>()) {
        DisableIfActive(*b);
        RoutineScheduler::StopOwnedBy(*b, false);
        RoutineScheduler::StopOwnedBy(*b, true);
        if (b->awoken_) Call(*b, "OnDestroy", [&] { b->OnDestroy(); });
        // Repeated for routines that the hooks above may have started.
        RoutineScheduler::StopOwnedBy(*b, false);
        RoutineScheduler::StopOwnedBy(*b, true);
        w.behaviours[b->worldIndex_] = nullptr;
        for (int k = 0; k < 3; ++k)
            if (b->frameHooks_ & (1u << k)) w.hookLists[k][b->hookIndex_[k]] = nullptr;
        w.behaviourHoles = true;
        if (b->startQueued_) std::replace(w.startQueue.begin(), w.startQueue.end(), b, static_cast<Behaviour*>(nullptr));
    }
    component->lifetime_.reset();
    auto& comps = go.components_;
    auto it = std::find_if(comps.begin(), comps.end(), [&](const auto& c) { return c.get() == component; });
    if (it != comps.end()) {
        // Out of the list before it dies, so its destructor never sees a half-shifted list.
        std::unique_ptr<Component> doomed = std::move(*it);
        comps.erase(it);
    }
}

// Carries out the queued destructions, then compacts the lists. Hooks may queue more while it
// runs; the loop reads the size each time, so those are handled in the same call.
void World::FlushDestroys() {
    WorldState& w = W();
    for (std::size_t i = 0; i < w.destroyQueue.size(); ++i) {
        // Copied, because a hook that queues another destruction can move the queue's storage.
        Doomed d = w.destroyQueue[i];
        // The target may already have died with its parent or through DestroyImmediate.
        if (!LifeTable::IsAlive(d.life)) continue;
        if (d.object)
            DestroyImmediate(d.object);
        else
            DestroyImmediate(d.component);
    }
    w.destroyQueue.clear();
    if (w.objectHoles) {
        std::erase(w.objects, nullptr);
        // Creation order is kept and the stored indices follow: [A, null, C] becomes [A, C] and
        // C's index goes from 2 to 1.
        for (std::size_t i = 0; i < w.objects.size(); ++i) w.objects[i]->worldIndex_ = i;
        w.objectHoles = false;
    }
    if (w.behaviourHoles) {
        std::erase(w.behaviours, nullptr);
        for (std::size_t i = 0; i < w.behaviours.size(); ++i) w.behaviours[i]->worldIndex_ = i;
        for (int k = 0; k < 3; ++k) {
            std::erase(w.hookLists[k], nullptr);
            for (std::size_t i = 0; i < w.hookLists[k].size(); ++i) w.hookLists[k][i]->hookIndex_[k] = i;
        }
        w.behaviourHoles = false;
    }
}

void World::DestroySceneObjects() {
    WorldState& w = W();
    for (std::size_t i = 0; i < w.objects.size(); ++i) {
        GameObject* go = w.objects[i];
        // Only the root's dontDestroyOnLoad_ counts; children share the fate of their root.
        if (go && !go->transform_->parent_ && !go->dontDestroyOnLoad_) DestroyImmediate(go);
    }
    FlushDestroys();
}

// Destroys everything, including objects marked dontDestroyOnLoad_, and ends with a fresh state.
void World::Reset() {
    WorldState& w = W();
    for (std::size_t i = 0; i < w.objects.size(); ++i) {
        GameObject* go = w.objects[i];
        if (go && !go->transform_->parent_) DestroyImmediate(go);
    }
    // Objects created by teardown hooks go too.
    for (std::size_t i = 0; i < w.objects.size(); ++i)
        if (w.objects[i]) DestroyImmediate(&w.objects[i]->transform_->root().gameObject());
    // Also drops queued starts, wakes and destructions, whose targets are gone by now.
    w = WorldState{};
}

void World::RunStarts() {
    auto& queue = W().startQueue;
    // A Start that enables other behaviours appends to this queue, and they are started in the
    // same pass.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        Behaviour* b = queue[i];
        if (!b) continue;
        b->startQueued_ = false;
        // One disabled before its Start is dropped here; since startQueued_ is now false,
        // EnableIfReady queues it again when it is next enabled.
        if (b->started_ || !b->active_) continue;
        b->started_ = true;
        Call(*b, "Start", [&] { b->Start(); });
    }
    queue.clear();
}

void World::RunFixedUpdates() {
    auto& bs = W().hookLists[0];
    // Indexed because a hook may add behaviours and move the storage. New ones are reached in this
    // pass but skipped until RunStarts has started them.
    for (std::size_t i = 0; i < bs.size(); ++i) {
        Behaviour* b = bs[i];
        if (b && b->active_ && b->started_) Call(*b, "FixedUpdate", [&] { b->FixedUpdate(); });
    }
}

// Runs in the order the behaviours were added, which compaction keeps; destroyed ones are null and
// skipped.
void World::RunUpdates() {
    auto& bs = W().hookLists[1];
    for (std::size_t i = 0; i < bs.size(); ++i) {
        Behaviour* b = bs[i];
        if (b && b->active_ && b->started_) Call(*b, "Update", [&] { b->Update(); });
    }
}

void World::RunLateUpdates() {
    auto& bs = W().hookLists[2];
    for (std::size_t i = 0; i < bs.size(); ++i) {
        Behaviour* b = bs[i];
        if (b && b->active_ && b->started_) Call(*b, "LateUpdate", [&] { b->LateUpdate(); });
    }
}

// The earliest created match wins, and inactive objects are not found.
GameObject* World::Find(std::string_view name) {
    for (GameObject* go : W().objects)
        if (go && go->activeInHierarchy_ && go->name == name) return go;
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) {
    // An unknown tag is logged but the search still runs, as an object may carry any string as its
    // tag.
    Tags::Check(tag, "World::FindWithTag");
    for (GameObject* go : W().objects)
        if (go && go->activeInHierarchy_ && go->tag == tag) return go;
    return nullptr;
}

// Holds null for each object destroyed since the last FlushDestroys, so callers must check every
// entry.
const std::vector<GameObject*>& World::Objects() { return W().objects; }

// Counted separately, because the list's size would include the null slots.
std::size_t World::objectCount() { return W().liveObjects; }

// Goes through all behaviours, as the hook lists cover only the frame hooks. Being active is
// enough, so this can arrive before Start.
void World::SendApplicationPause(bool paused) {
    auto& bs = W().behaviours;
    for (std::size_t i = 0; i < bs.size(); ++i)
        if (Behaviour* b = bs[i]; b && b->active_) Call(*b, "OnApplicationPause", [&] { b->OnApplicationPause(paused); });
}

void World::SendApplicationFocus(bool focused) {
    auto& bs = W().behaviours;
    for (std::size_t i = 0; i < bs.size(); ++i)
        if (Behaviour* b = bs[i]; b && b->active_) Call(*b, "OnApplicationFocus", [&] { b->OnApplicationFocus(focused); });
}

void World::SendApplicationQuit() {
    auto& bs = W().behaviours;
    for (std::size_t i = 0; i < bs.size(); ++i)
        if (Behaviour* b = bs[i]; b && b->active_) Call(*b, "OnApplicationQuit", [&] { b->OnApplicationQuit(); });
}

// Counts only roots, in creation order: with A, a child of A, and B, the index of B is 1. An
// object that has a parent gives -1.
int World::RootIndexOf(const GameObject& object) {
    int index = 0;
    for (GameObject* go : W().objects) {
        if (!go || go->transform_->parent_) continue;
        if (go == &object) return index;
        ++index;
    }
    return -1;
}

}  // namespace Torvane::Engine
