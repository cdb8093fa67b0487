/*
 * Keeps the registered colliders in a slot table and a spatial grid, answers sphere and ray
 * queries from them, and reports trigger enters and exits after each fixed step. Queries first
 * bring shapes, bounds and grid cells up to date with the transforms, then narrow the candidates
 * through the grid and test the exact shapes. The trigger pass compares the pairs touching now
 * with those of the previous pass and delivers the differences. Handlers may disable or destroy
 * colliders during delivery, so contacts are looked up again by slot and registration order
 * instead of being held by pointer.
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/behaviour.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/engine_system.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_grid.h"

namespace Torvane::Engine {

/// Runs the trigger pass after each fixed step and forgets everything on Engine::Reset.
class PhysicsSystem final : public EngineSystem {
public:
    void AfterFixedStep() override { Physics::RunTriggerPass(); }
    void Reset() override { Physics::Reset(); }
};

namespace {

struct Entry {
    Ref<Collider> ref;
    Collider* collider = nullptr;  // valid while `live`: colliders leave in OnDisable, before they die
    GameObject* object = nullptr;
    // Given out once per registration and increasing, so it both identifies the registration and
    // gives query results a stable order.
    std::uint64_t order = 0;
    PhysicsShape shape;
    Bounds bounds;
    PhysicsGrid::CellRange range;
    // Number of the last walk that visited this entry. Zero means none, which is why NextStamp
    // never returns zero.
    std::uint32_t stamp = 0;
    bool live = false;
    bool finite = true;  // false for a shape at a non-finite place or size: it meets nothing
};

// A trigger pair, keyed by the registration orders of its colliders (a < b). Slots are
// hints: a slot may be reused after its collider leaves, so lookups check the order too.
struct Contact {
    std::uint64_t orderA = 0, orderB = 0;
    std::uint32_t slotA = 0, slotB = 0;
    bool enteredA = false, enteredB = false;  // the enter has been delivered to that side
    bool done = false;                        // pending exit already delivered
};

bool KeyLess(const Contact& x, const Contact& y) {
    return x.orderA != y.orderA ? x.orderA < y.orderA : x.orderB < y.orderB;
}
bool SameKey(const Contact& x, const Contact& y) { return x.orderA == y.orderA && x.orderB == y.orderB; }

struct PhysicsState {
    std::vector<Entry> entries;
    std::vector<std::uint32_t> freeSlots;
    std::uint64_t nextOrder = 1;
    int liveCount = 0;
    PhysicsGrid grid;
    Bounds world;  // covers every collider that is not oversized; grows until the next sync
    bool haveWorld = false;
    // Frame of the last Sync. The initial -1 makes the first query in a frame synchronize.
    int syncedFrame = -1;
    std::uint32_t stamp = 0;
    std::vector<std::uint32_t> candidates;
    std::vector<Contact> contacts;  // sorted by key
    std::vector<Contact> next;
    std::vector<Contact> exits;     // of the pass being delivered
    std::vector<Contact> enters;
    // Set while handlers run, so a pass started from within a handler returns at once.
    bool inPass = false;
};

PhysicsState& S() {
    static PhysicsState state;
    return state;
}

void EnsureSystem() {
    // Kept outside PhysicsState on purpose: Physics::Reset replaces that state, and a flag inside
    // it would let a second system be registered.
    static bool registered = false;
    if (registered) return;
    registered = true;
    Engine::RegisterSystem(std::make_shared<PhysicsSystem>(), SystemOrder::Physics);
}

void Grow(Bounds& world, bool& have, const Bounds& b) {
    if (!have) {
        world = b;
        have = true;
        return;
    }
    world.min = Vector3(std::min(world.min.x, b.min.x), std::min(world.min.y, b.min.y), std::min(world.min.z, b.min.z));
    world.max = Vector3(std::max(world.max.x, b.max.x), std::max(world.max.y, b.max.y), std::max(world.max.z, b.max.z));
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Answers whether the bounds changed.
bool Place(Entry& e) {
    e.shape = e.collider->WorldShape();
    Bounds b = e.shape.bounds();
    // Tells Sync whether the grid cells need another look. The shape is stored either way, because
    // a rotation can change it while its bounds stay equal.
    bool moved = !(b.min == e.bounds.min && b.max == e.bounds.max);
    e.bounds = b;
    e.finite = Finite(b.min) && Finite(b.max);
    return moved;
}

std::uint32_t NextStamp() {
    PhysicsState& s = S();
    // When the counter wraps to zero, old stamps could match new ones and hide entries from a
    // walk, so all of them are cleared and counting restarts at 1.
    if (++s.stamp == 0) {
        for (Entry& e : s.entries) e.stamp = 0;
        s.stamp = 1;
    }
    return s.stamp;
}

void Sync() {
    PhysicsState& s = S();
    // Starting from nothing lets the world bounds shrink again after colliders have moved inwards
    // or left.
    s.haveWorld = false;
    for (std::uint32_t i = 0; i < s.entries.size(); ++i) {
        Entry& e = s.entries[i];
        if (!e.live) continue;
        if (Place(e)) {
            PhysicsGrid::CellRange range = s.grid.RangeOf(e.bounds);
            // The grid is touched only when the covered cells change. Removal must use the old
            // range, since that is where the entry was inserted.
            if (!(range == e.range)) {
                s.grid.Remove(i, e.range);
                s.grid.Insert(i, range);
                e.range = range;
            }
        }
        // Oversized colliders are left out so that one huge shape does not stretch the bounds rays
        // are clipped to. CastRay tests them separately.
        if (!e.range.oversized) Grow(s.world, s.haveWorld, e.bounds);
    }
    s.syncedFrame = Time::frameCount();
}

void EnsureSynced() {
    // Inside a frame the first query synchronizes and later ones reuse the result, so a transform
    // moved in between is seen only after SyncTransforms or a trigger pass. Outside a frame each
    // query synchronizes.
    if (!Engine::inFrame() || S().syncedFrame != Time::frameCount()) Sync();
}

// Live entries whose bounds meet `query`, each once, in no particular order.
void CollectCandidates(const Bounds& query, std::vector<std::uint32_t>& out) {
    PhysicsState& s = S();
    out.clear();
    const std::uint32_t stamp = NextStamp();
    auto visit = [&](std::uint32_t id) {
        Entry& e = s.entries[id];
        // A collider that spans several cells is offered once per cell, and the stamp lets only
        // the first visit through.
        if (e.stamp == stamp || !e.live) return;
        e.stamp = stamp;
        if (e.bounds.Intersects(query)) out.push_back(id);
    };
    PhysicsGrid::CellRange range = s.grid.RangeOf(query);
    // When the query covers more cells than there are entries, going through the entries is less
    // work than going through the cells.
    if (range.oversized || range.cellCount() > static_cast<long long>(s.entries.size())) {
        for (std::uint32_t i = 0; i < s.entries.size(); ++i) visit(i);
    } else {
        s.grid.ForEachInRange(range, visit);
    }
}

bool Accepts(const Entry& e, LayerMask mask, QueryTriggerInteraction triggers) {
    // Non-finite shapes are dropped here for both sphere and ray queries. The layer is read from
    // the object at query time, so a layer change needs no sync.
    if (!e.finite || !mask.Contains(e.object->layer())) return false;
    return triggers == QueryTriggerInteraction::Collide || !e.collider->isTrigger();
}

void RequireFinite(const char* query, const char* what, Vector3 v) {
    if (!Finite(v))
        throw std::invalid_argument(
            fmt::format("Physics::{}: {} must be finite, got ({}, {}, {})", query, what, v.x, v.y, v.z));
}

void CheckRay(const char* query, const Ray& ray, float maxDistance) {
    RequireFinite(query, "ray origin", ray.origin());
    RequireFinite(query, "ray direction", ray.direction());
    if (ray.direction() == Vector3::zero())
        throw std::invalid_argument(fmt::format("Physics::{}: ray direction is zero", query));
    // Infinity is accepted, since CastRay clips the ray to the world bounds before it walks any
    // cells.
    if (std::isnan(maxDistance) || maxDistance < 0.0f)
        throw std::invalid_argument(
            fmt::format("Physics::{}: maxDistance must be 0 or more, got {}", query, maxDistance));
}

struct Hit {
    float distance;
    std::uint64_t order;
    std::uint32_t slot;
    Vector3 normal;
};

// Equal distances fall back to registration order, so the answer does not depend on the order in
// which cells are walked. Of two hits at distance 5 with orders 3 and 8, order 3 comes first.
bool Nearer(const Hit& x, const Hit& y) { return x.distance != y.distance ? x.distance < y.distance : x.order < y.order; }

// Walks the colliders the ray may meet: oversized ones, then the cells under the ray, or
// every collider when the walk would visit more cells than there are colliders. `onHit`
// gets each hit; `canStop(tExit)` answers whether nothing beyond a cell left at tExit matters.
template <typename OnHit, typename CanStop>
void CastRay(const Ray& ray, float maxDistance, LayerMask mask, QueryTriggerInteraction triggers, OnHit&& onHit,
             CanStop&& canStop) {
    PhysicsState& s = S();
    const std::uint32_t stamp = NextStamp();
    auto test = [&](std::uint32_t id) {
        Entry& e = s.entries[id];
        if (e.stamp == stamp || !e.live) return;
        e.stamp = stamp;
        if (!Accepts(e, mask, triggers)) return;
        Hit h{0.0f, e.order, id, {}};
        if (e.shape.Raycast(ray, maxDistance, h.distance, h.normal)) onHit(h);
    };
    // These come before the clipping below because the world bounds do not include them. A ray
    // that misses those bounds can still hit one.
    for (std::uint32_t id : s.grid.oversized()) test(id);
    float t0 = 0.0f, t1 = 0.0f;
    if (!s.haveWorld || !s.world.IntersectRay(ray, maxDistance, t0, t1)) return;
    Vector3 a = ray.GetPoint(t0), b = ray.GetPoint(t1);
    // Estimates the cells crossed on the x/z plane. A clipped ray covering 30 in x and 10 in z
    // with cell size 10 gives 40 / 10 + 2 = 6, so with five entries each entry is tested directly.
    double cells = (std::fabs(b.x - a.x) + std::fabs(b.z - a.z)) / s.grid.cellSize() + 2.0;
    if (cells > static_cast<double>(s.entries.size())) {
        for (std::uint32_t i = 0; i < s.entries.size(); ++i) test(i);
        return;
    }
    s.grid.VisitRay(ray, t0, t1, [&](const std::vector<std::uint32_t>& bucket, float tExit) {
        for (std::uint32_t id : bucket) test(id);
        return !canStop(tExit);
    });
}

// Every behaviour of `self`'s object hears about `other`, in component order. The object
// may lose components or die in a handler, so each step looks again.
void Deliver(Collider& self, Collider& other, bool enter) {
    // References are used instead of pointers because a handler may destroy either object, and the
    // loop checks both before each component.
    Ref<GameObject> object(&self.gameObject());
    Ref<Collider> otherRef(other);
    for (std::size_t i = 0;; ++i) {
        GameObject* go = object.Get();
        Collider* o = otherRef.Get();
        if (!go || !o || i >= go->components().size()) return;
        auto* b = go->components()[i]->As<Behaviour>();
        if (!b) continue;
        const char* hook = enter ? "OnTriggerEnter" : "OnTriggerExit";
        // A handler that throws a standard exception is logged and the remaining components still
        // hear the event. Anything else travels up to the caller.
        try {
            if (enter)
                b->OnTriggerEnter(*o);
            else
                b->OnTriggerExit(*o);
        } catch (const std::exception& e) {
            Debug::LogError("{} of '{}' failed: {}", hook, b->name(), e.what());
        }
    }
}

// Finds a collider only if the slot still holds the same registration. If order 7 leaves slot 3
// and order 12 takes it over, looking up (3, 7) gives null, not the newcomer.
Collider* ColliderAt(std::uint32_t slot, std::uint64_t order) {
    PhysicsState& s = S();
    if (slot >= s.entries.size()) return nullptr;
    const Entry& e = s.entries[slot];
    return e.live && e.order == order ? e.collider : nullptr;
}

// An exit prepared for later delivery. It holds references because earlier handlers may destroy
// either collider first.
struct Departure {
    Ref<Collider> a, b;
    bool toA, toB;
};

void DeliverExit(const Departure& d) {
    if (d.toA)
        if (Collider* a = d.a.Get(); a && d.b) Deliver(*a, *d.b.Get(), false);
    // Both references are checked again here, since the handlers on the first side may have
    // destroyed either collider.
    if (d.toB)
        if (Collider* b = d.b.Get(); b && d.a) Deliver(*b, *d.a.Get(), false);
}

}  // namespace

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, LayerMask layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    OverlapSphereNonAlloc(center, radius, out, layerMask, triggers);
    return out;
}

int Physics::OverlapSphereNonAlloc(Vector3 center, float radius, std::vector<Collider*>& results,
                                   LayerMask layerMask, QueryTriggerInteraction triggers) {
    RequireFinite("OverlapSphere", "center", center);
    if (!std::isfinite(radius) || radius < 0.0f)
        throw std::invalid_argument(
            fmt::format("Physics::OverlapSphere: radius must be finite and not negative, got {}", radius));
    // Cleared after validation but before the early return, so bad arguments leave the caller's
    // list alone while an empty world still empties it.
    results.clear();
    PhysicsState& s = S();
    if (s.liveCount == 0) return 0;
    EnsureSynced();
    Vector3 r(radius, radius, radius);
    CollectCandidates({center - r, center + r}, s.candidates);
    // Candidates arrive in grid order, so sorting by registration makes the results repeatable.
    std::sort(s.candidates.begin(), s.candidates.end(),
              [&](std::uint32_t x, std::uint32_t y) { return s.entries[x].order < s.entries[y].order; });
    for (std::uint32_t id : s.candidates) {
        const Entry& e = s.entries[id];
        if (Accepts(e, layerMask, triggers) && e.shape.OverlapsSphere(center, radius)) results.push_back(e.collider);
    }
    return static_cast<int>(results.size());
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layerMask,
                      QueryTriggerInteraction triggers) {
    CheckRay("Raycast", ray, maxDistance);
    PhysicsState& s = S();
    if (s.liveCount == 0) return false;
    EnsureSynced();
    bool found = false;
    Hit best{};
    CastRay(
        ray, maxDistance, layerMask, triggers,
        [&](const Hit& h) {
            if (!found || Nearer(h, best)) best = h;
            found = true;
        },
        [&](float tExit) { return found && best.distance <= tExit; });
    if (!found) return false;
    hit.distance = best.distance;
    hit.point = ray.GetPoint(best.distance);
    hit.normal = best.normal;
    hit.collider = Ref<Collider>(s.entries[best.slot].collider);
    return true;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return Raycast(ray, ignored, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask layerMask,
                                            QueryTriggerInteraction triggers) {
    CheckRay("RaycastAll", ray, maxDistance);
    std::vector<RaycastHit> out;
    PhysicsState& s = S();
    if (s.liveCount == 0) return out;
    EnsureSynced();
    std::vector<Hit> hits;
    CastRay(
        ray, maxDistance, layerMask, triggers, [&](const Hit& h) { hits.push_back(h); },
        [](float) { return false; });
    std::sort(hits.begin(), hits.end(), Nearer);
    out.reserve(hits.size());
    for (const Hit& h : hits)
        out.push_back({ray.GetPoint(h.distance), h.normal, h.distance, Ref<Collider>(s.entries[h.slot].collider)});
    return out;
}

void Physics::SyncTransforms() { Sync(); }

void Physics::SetGridCellSize(float size) {
    PhysicsState& s = S();
    s.grid.SetCellSize(size);
    // Cell ranges are meaningless under another cell size, so the old ones are dropped and live
    // entries are inserted again from their last known bounds.
    for (Entry& e : s.entries) e.range = {};
    for (std::uint32_t i = 0; i < s.entries.size(); ++i) {
        Entry& e = s.entries[i];
        if (!e.live) continue;
        e.range = s.grid.RangeOf(e.bounds);
        s.grid.Insert(i, e.range);
    }
}

float Physics::gridCellSize() { return S().grid.cellSize(); }

int Physics::colliderCount() { return S().liveCount; }

int Physics::contactCount() { return static_cast<int>(S().contacts.size()); }

void Physics::Register(Collider& collider) {
    // Registering twice does nothing, so a collider holds at most one slot.
    if (collider.physicsSlot_ != Collider::kNotRegistered) return;
    EnsureSystem();
    PhysicsState& s = S();
    std::uint32_t slot;
    // Freed slots are reused, which keeps the table from growing with each disable and enable. The
    // fresh order number below tells the new holder from the old one.
    if (!s.freeSlots.empty()) {
        slot = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(s.entries.size());
        s.entries.emplace_back();
    }
    Entry& e = s.entries[slot];
    e.ref = Ref<Collider>(collider);
    e.collider = &collider;
    e.object = &collider.gameObject();
    e.order = s.nextOrder++;
    e.live = true;
    e.stamp = 0;
    // Placing the collider right away makes it visible to queries in this frame even if the
    // frame's sync has already run.
    Place(e);
    e.range = s.grid.RangeOf(e.bounds);
    s.grid.Insert(slot, e.range);
    if (!e.range.oversized) Grow(s.world, s.haveWorld, e.bounds);
    collider.physicsSlot_ = slot;
    ++s.liveCount;
}

void Physics::Unregister(Collider& collider) {
    const std::uint32_t slot = collider.physicsSlot_;
    if (slot == Collider::kNotRegistered) return;
    PhysicsState& s = S();
    collider.physicsSlot_ = Collider::kNotRegistered;
    // Ignores a slot number that no longer belongs to this collider, so another collider's entry
    // is not wiped.
    if (slot >= s.entries.size() || s.entries[slot].collider != &collider) return;
    Entry& e = s.entries[slot];
    const std::uint64_t order = e.order;
    s.grid.Remove(slot, e.range);
    // From here on ColliderAt no longer finds this collider, which is why refOf below returns it
    // directly. Its order was copied beforehand for the same reason.
    e = Entry{};
    s.freeSlots.push_back(slot);
    --s.liveCount;

    // Its pairs end now, while it is still alive to be named in the exits.
    std::vector<Departure> departures;
    auto refOf = [&](std::uint32_t otherSlot, std::uint64_t otherOrder) -> Ref<Collider> {
        if (otherOrder == order) return Ref<Collider>(collider);
        return Ref<Collider>(ColliderAt(otherSlot, otherOrder));
    };
    auto involves = [order](const Contact& c) { return c.orderA == order || c.orderB == order; };
    // Only pairs where a side has heard the enter need an exit, and the flags restrict the exit to
    // those sides.
    for (const Contact& c : s.contacts)
        if (involves(c) && (c.enteredA || c.enteredB))
            departures.push_back({refOf(c.slotA, c.orderA), refOf(c.slotB, c.orderB), c.enteredA, c.enteredB});
    // The pairs go before any handler runs, so a handler that disables the other collider does not
    // report the same exit again.
    std::erase_if(s.contacts, involves);
    // During a pass some ended pairs may still be waiting for delivery. Marking them done makes
    // the pass skip them, since their exits are sent from here.
    for (Contact& c : s.exits)
        if (!c.done && involves(c)) {
            c.done = true;
            departures.push_back({refOf(c.slotA, c.orderA), refOf(c.slotB, c.orderB), c.enteredA, c.enteredB});
        }
    // Delivery waits until the lists are settled, because handlers can unregister more colliders
    // and change those lists.
    for (const Departure& d : departures) DeliverExit(d);
}

void Physics::RunTriggerPass() {
    PhysicsState& s = S();
    if (s.inPass) return;
    // With no colliders left the pass still runs while contacts remain, so that the old pairs are
    // cleared out.
    if (s.liveCount == 0 && s.contacts.empty()) return;
    // Synchronizes even if a query already did so this frame, since several fixed steps may fall
    // into one frame.
    Sync();

    s.next.clear();
    std::vector<std::uint32_t>& found = s.candidates;
    for (std::uint32_t i = 0; i < s.entries.size(); ++i) {
        const Entry& t = s.entries[i];
        if (!t.live || !t.finite || !t.collider->isTrigger()) continue;
        // Shares the candidate buffer with OverlapSphereNonAlloc. That works because no handler
        // runs until the pair search is finished.
        CollectCandidates(t.bounds, found);
        for (std::uint32_t j : found) {
            const Entry& o = s.entries[j];
            // Colliders on the same object never form a pair, so a trigger does not report its own
            // object's body.
            if (j == i || o.object == t.object || !o.finite) continue;
            // Two triggers make one pair; the earlier one finds it.
            if (o.collider->isTrigger() && o.order < t.order) continue;
            if (!PhysicsShape::Overlaps(t.shape, o.shape)) continue;
            Contact c;
            // The lower order always goes first, so a pair has the same key whichever side found
            // it: orders 9 and 4 are stored as (4, 9).
            if (t.order < o.order) {
                c.orderA = t.order, c.slotA = i, c.orderB = o.order, c.slotB = j;
            } else {
                c.orderA = o.order, c.slotA = j, c.orderB = t.order, c.slotB = i;
            }
            s.next.push_back(c);
        }
    }
    std::sort(s.next.begin(), s.next.end(), KeyLess);

    // Both lists are sorted by key: one merge finds the ended and the new pairs.
    s.exits.clear();
    s.enters.clear();
    std::size_t a = 0, b = 0;
    // With old pairs (1,4), (2,3) and new pairs (2,3), (2,5), the merge puts (1,4) in the exits,
    // keeps (2,3) and puts (2,5) in the enters.
    while (a < s.contacts.size() || b < s.next.size()) {
        if (b == s.next.size() || (a < s.contacts.size() && KeyLess(s.contacts[a], s.next[b]))) {
            s.exits.push_back(s.contacts[a++]);
        } else if (a == s.contacts.size() || KeyLess(s.next[b], s.contacts[a])) {
            s.enters.push_back(s.next[b++]);
        } else {
            // The new list was built from scratch with both flags false, so a continuing pair must
            // inherit them or its later exit would reach nobody.
            s.next[b].enteredA = s.contacts[a].enteredA;
            s.next[b].enteredB = s.contacts[a].enteredB;
            ++a;
            ++b;
        }
    }
    // Swapped before delivery so that Unregister, when called from a handler, removes pairs from
    // the current list.
    s.contacts.swap(s.next);

    s.inPass = true;
    try {
        for (std::size_t i = 0; i < s.exits.size(); ++i) {
            Contact& c = s.exits[i];
            if (c.done) continue;
            // Marked before the handlers run. If one of them disables a collider of this pair,
            // Unregister then does not send the exit a second time.
            c.done = true;
            DeliverExit({Ref<Collider>(ColliderAt(c.slotA, c.orderA)), Ref<Collider>(ColliderAt(c.slotB, c.orderB)),
                         c.enteredA, c.enteredB});
        }
        for (std::size_t i = 0; i < s.enters.size(); ++i) {
            const Contact key = s.enters[i];
            // Each side is marked just before it hears, so an exit caused meanwhile goes
            // only to the sides that heard the enter.
            for (int side = 0; side < 2; ++side) {
                // Looked up again for each side, because the previous handler may have removed
                // contacts and so invalidated any iterator. If the pair is gone, the second side
                // hears no enter.
                auto it = std::lower_bound(s.contacts.begin(), s.contacts.end(), key, KeyLess);
                if (it == s.contacts.end() || !SameKey(*it, key)) break;
                Collider* self = side == 0 ? ColliderAt(key.slotA, key.orderA) : ColliderAt(key.slotB, key.orderB);
                Collider* other = side == 0 ? ColliderAt(key.slotB, key.orderB) : ColliderAt(key.slotA, key.orderA);
                if (!self || !other) break;
                (side == 0 ? it->enteredA : it->enteredB) = true;
                Deliver(*self, *other, true);
            }
        }
    } catch (...) {
        // Exceptions that Deliver does not catch end up here. Without clearing inPass, each later
        // pass would return at once.
        s.inPass = false;
        s.exits.clear();
        s.enters.clear();
        throw;
    }
    s.inPass = false;
    s.exits.clear();
    s.enters.clear();
}

void Physics::Reset() {
    PhysicsState& s = S();
    // Colliders that outlive the reset must forget their slots, or Register would take them for
    // registered and ignore them. The reference gives null for those already gone.
    for (Entry& e : s.entries)
        if (Collider* c = e.ref.Get()) c->physicsSlot_ = Collider::kNotRegistered;
    s = PhysicsState{};
}

}  // namespace Torvane::Engine
