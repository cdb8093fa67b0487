/*
 * Ties a component to its owner and to a slot in the liveness table for as long as it lives, and
 * forwards name, tag and transform queries to the owner.
 */
#include "engine/core/component.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace Torvane::Engine {

std::uint32_t Detail::NextComponentClassId() {
    // 0 is never handed out: it marks a component whose class is not known yet.
    static std::atomic<std::uint32_t> next{0};
    // The increment comes first, so the first id is 1; being atomic, it gives different ids to
    // classes numbered at the same time.
    return ++next;
}

Component::Component() : gameObject_(GameObject::constructingOwner_) {
    // constructingOwner_ must be set before construction. Throwing ahead of Acquire leaves no slot
    // behind, which matters because the destructor does not run then.
    if (!gameObject_) throw std::logic_error("Component: create components with GameObject::AddComponent");
    life_ = LifeTable::Acquire();
}

Component::~Component() { LifeTable::Release(life_); }

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const { return gameObject_->name; }

bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

std::weak_ptr<void> Component::LifetimeToken() const {
    if (!lifetime_) lifetime_ = std::make_shared<char>(0);
    return lifetime_;
}

}  // namespace Torvane::Engine
