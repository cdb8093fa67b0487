#pragma once

#include <cstddef>
#include <limits>
#include <vector>

#include "engine/core/ref.h"

namespace Torvane::Engine {

/// Drives the looks of the world in frame step 8: animators and skeleton graphics
/// (SystemOrder::Animation, where animation events fire), particle systems
/// (SystemOrder::Particles) and tweens (SystemOrder::Tweens). The hooks are registered with
/// the engine the first time a component or tween needs them and stay registered; the
/// engine reset drops every registration and running tween.
class AnimationSystem {
public:
    /// Registers the three frame hooks once; later calls do nothing.
    static void EnsureRegistered();

private:
    class Stepper;
    static void Step(int slot);
    static void Reset(int slot);
};

/// The components of one kind that a system steps, in the order they were enabled. Removal
/// only empties the slot; the list is compacted before each pass, so a component enabled or
/// disabled by a handler during the pass never shifts the others.
template <typename T>
class ComponentRegistry {
public:
    static constexpr std::size_t kNoSlot = std::numeric_limits<std::size_t>::max();

    void Add(T& component, std::size_t& slot) {
        if (slot != kNoSlot) return;
        slot = items_.size();
        items_.push_back(Ref<T>(component));
    }
    void Remove(std::size_t& slot) {
        if (slot == kNoSlot) return;
        if (slot < items_.size()) items_[slot].Reset();
        slot = kNoSlot;
    }
    /// Calls f(T&) for every component registered when the pass began and still registered
    /// at its turn. `slotOf` gives access to a component's slot field for compaction.
    template <typename SlotOf, typename F>
    void Step(SlotOf slotOf, F&& f) {
        Compact(slotOf);
        const std::size_t count = items_.size();
        for (std::size_t i = 0; i < count; ++i)
            if (T* c = items_[i].Get()) f(*c);
    }
    /// Forgets every component; their slots are cleared through `slotOf`.
    template <typename SlotOf>
    void Clear(SlotOf slotOf) {
        for (auto& r : items_)
            if (T* c = r.Get()) slotOf(*c) = kNoSlot;
        items_.clear();
    }
    std::size_t size() const { return items_.size(); }

private:
    template <typename SlotOf>
    void Compact(SlotOf slotOf) {
        std::size_t out = 0;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            T* c = items_[i].Get();
            if (!c) continue;
            slotOf(*c) = out;
            items_[out++] = items_[i];
        }
        items_.resize(out);
    }

    std::vector<Ref<T>> items_;
};

}  // namespace Torvane::Engine
