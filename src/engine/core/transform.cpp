/*
 * Computes world position, rotation and scale from local values by walking up the parent chain,
 * and edits the links between parents and children. World setters convert back into the parent's
 * space and store only local values, so moving a parent moves its whole subtree without touching
 * it. Each link is held twice, as parent_ here and as an entry in the parent's children_, and both
 * must change together.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace Torvane::Engine {

namespace {
// An axis scaled to 0 has no inverse; answering 0 keeps infinities and NaN out of the results.
float SafeInverse(float v) { return v == 0.0f ? 0.0f : 1.0f / v; }

Transform::ParentChangedHook& ParentHook() {
    static Transform::ParentChangedHook hook = nullptr;
    return hook;
}
}  // namespace

void Transform::SetParentChangedHook(ParentChangedHook hook) { ParentHook() = hook; }

Vector3 Transform::ChildPosition() const { return parent_->TransformPoint(localPosition_); }

void Transform::SetChildPosition(Vector3 worldPosition) { localPosition_ = parent_->InverseTransformPoint(worldPosition); }

Quaternion Transform::ChildRotation() const { return parent_->rotation() * localRotation_; }

void Transform::SetRotation(Quaternion worldRotation) {
    // World rotation is parent * local, so the parent's inverse goes on the left to solve for
    // local.
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * worldRotation : worldRotation;
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    Vector3 direction = worldPosition - position();
    // Within about 1e-6 units there is no usable direction, so the rotation stays.
    if (direction.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

Vector3 Transform::TransformPoint(Vector3 localPoint) const {
    Vector3 p = localPosition_ + localRotation_ * Vector3::Scale(localScale_, localPoint);
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
    // Undoes TransformPoint in reverse: the ancestors first, then position, rotation and scale.
    // With position 10 and scale 2 on an axis, local 1 maps to 12, and (12 - 10) / 2 gives 1 back.
    Vector3 p = parent_ ? parent_->InverseTransformPoint(worldPoint) : worldPoint;
    Vector3 inverseScale(SafeInverse(localScale_.x), SafeInverse(localScale_.y), SafeInverse(localScale_.z));
    return Vector3::Scale(inverseScale, Quaternion::Inverse(localRotation_) * (p - localPosition_));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // A cycle would make root, IsChildOf and the world getters walk the chain without end.
    if (newParent && (newParent == this || newParent->IsChildOf(*this)))
        throw std::invalid_argument(fmt::format("Transform::SetParent: parent '{}' lies inside the subtree of '{}'",
                                                newParent->name(), name()));
    // Read before the links change, because these values come from the old parent chain.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    parent_ = newParent;
    if (parent_) {
        // Things stuck to a unit (arrows) come and go: grow in one step to room for several.
        auto& kids = parent_->children_;
        if (kids.size() == kids.capacity()) kids.reserve(std::max<std::size_t>(8, kids.size() * 2));
        kids.push_back(this);
    }
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // Under a parent of scale 2, a world scale of 3 becomes a local scale of 1.5.
        Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
        localScale_ = Vector3(worldScale.x * SafeInverse(parentScale.x), worldScale.y * SafeInverse(parentScale.y),
                              worldScale.z * SafeInverse(parentScale.z));
    }
    // Runs once links and pose are settled, since listeners may read both and World may call
    // enable or disable hooks.
    if (ParentChangedHook hook = ParentHook()) hook(*this);
    World::OnParentChanged(gameObject());
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        throw std::invalid_argument(
            fmt::format("Transform::GetChild: index {} is outside 0..{} of '{}'", index, childCount() - 1, name()));
    return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* child : children_)
        if (child->name() == childName) return child;
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return World::RootIndexOf(gameObject());
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;  // roots keep creation order
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // The index refers to the list without this child: moving A to 1 in [A, B, C] gives [B, A, C].
    std::size_t at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), this);
}

void Transform::SetAsLastSibling() {
    // childCount still includes this child, so the index is one too high after the removal and the
    // clamp brings it back to the end.
    if (parent_) SetSiblingIndex(parent_->childCount());
}

void Transform::TakeOver(Transform& old) {
    localPosition_ = old.localPosition_;
    localRotation_ = old.localRotation_;
    localScale_ = old.localScale_;
    parent_ = old.parent_;
    children_ = std::move(old.children_);
    old.children_.clear();
    old.parent_ = nullptr;
    // Replacing in place keeps the sibling index; the loop below then points the children at their
    // new parent.
    if (parent_) std::replace(parent_->children_.begin(), parent_->children_.end(), &old, this);
    for (Transform* child : children_) child->parent_ = this;
}

}  // namespace Torvane::Engine
