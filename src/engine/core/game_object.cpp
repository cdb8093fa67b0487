/*
 * Builds and tears down objects, with the Transform held as the first component from construction
 * on, and passes activity and component changes on to the world.
 */
#include "engine/core/game_object.h"

#include <typeinfo>

#include <fmt/format.h>

#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace Torvane::Engine {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)), life_(LifeTable::Acquire()) {
    // The previous owner is put back afterwards, so building one object while another's component
    // is being constructed does not lose the outer owner.
    GameObject* saved = constructingOwner_;
    constructingOwner_ = this;
    auto t = std::make_unique<Transform>();
    constructingOwner_ = saved;
    t->classId_ = Detail::ComponentClassId<Transform>();
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Components go in reverse order of addition, the Transform last.
    while (!components_.empty()) components_.pop_back();
    LifeTable::Release(life_);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31)
        throw std::invalid_argument(
            fmt::format("GameObject::SetLayer: layer {} of '{}' is outside 0..31", layer, name));
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroying_) return;
    activeSelf_ = active;
    World::OnActiveChanged(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    components_.push_back(std::move(component));
    World::OnComponentAdded(*this, c);
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
    // The exact type test lets only a plain Transform be replaced, so this works once per object.
    if (typeid(*transform_) != typeid(Transform))
        throw std::invalid_argument(
            fmt::format("GameObject::AddComponent: '{}' already has a replacement transform", name));
    // Must precede the assignment to the front slot, which destroys the old Transform.
    replacement->TakeOver(*transform_);
    transform_ = replacement.get();
    components_.front() = std::move(replacement);
}

void GameObject::DontDestroyOnLoad() { transform_->root().gameObject().dontDestroyOnLoad_ = true; }

// The flag is read from the current root, so reparenting can change the answer.
bool GameObject::isDontDestroyOnLoad() const { return transform_->root().gameObject().dontDestroyOnLoad_; }

}  // namespace Torvane::Engine
