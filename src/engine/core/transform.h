#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Torvane::Engine {

/// Position, rotation and scale of an object, and its place in the hierarchy. World values
/// are computed from the parent chain on demand (hierarchies are shallow).
class Transform : public Component {
public:
    Transform() = default;

    // Inline for roots (most objects): read many times per object and frame.
    Vector3 position() const { return parent_ ? ChildPosition() : localPosition_; }
    void SetPosition(Vector3 worldPosition) {
        if (parent_) {
            SetChildPosition(worldPosition);
        } else {
            localPosition_ = worldPosition;
        }
    }
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }

    Quaternion rotation() const { return parent_ ? ChildRotation() : localRotation_; }
    void SetRotation(Quaternion worldRotation);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) { localRotation_ = q; }

    /// Degrees.
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { localRotation_ = Quaternion::Euler(degrees); }

    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }
    /// Product of the scales up the chain (exact without rotated non-uniform scale).
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    /// Turns the object so that its forward points along `direction`.
    void SetForward(Vector3 direction) { SetRotation(Quaternion::LookRotation(direction)); }

    /// Turns forward towards a world point; looking at its own position changes nothing.
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }

    Vector3 TransformPoint(Vector3 localPoint) const;
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;
    Vector3 TransformDirection(Vector3 localDirection) const { return rotation() * localDirection; }
    Vector3 InverseTransformDirection(Vector3 worldDirection) const {
        return Quaternion::Inverse(rotation()) * worldDirection;
    }

    Transform* parent() const { return parent_; }
    /// Whether this is a RectTransform (a widget's), without a cast.
    bool isRectTransform() const { return isRect_; }
    /// Moves this object under `newParent` (null: to the root), appended as the last child.
    /// With worldPositionStays the world position, rotation and scale are kept; otherwise
    /// the local values are. A parent inside this object's own subtree is rejected.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    /// Called with the moved transform after every SetParent that changes the parent. The UI
    /// installs one to hear when a canvas moves (which canvases are roots may change), so
    /// core need not know canvases; null, the default, calls nothing.
    using ParentChangedHook = void (*)(Transform& moved);
    static void SetParentChangedHook(ParentChangedHook hook);
    Transform& root();
    bool IsChildOf(const Transform& ancestor) const;

    int childCount() const { return static_cast<int>(children_.size()); }
    /// Room for `count` more children than it has, for objects that things are stuck to and
    /// taken off again (arrows in a unit), so a hit never grows the list.
    void ReserveChildren(std::size_t count) { children_.reserve(children_.size() + count); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    /// First direct child with that name, or null.
    Transform* Find(std::string_view childName) const;

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

protected:
    /// For the UI's rect transform, so that isRectTransform() answers without a cast.
    struct RectKind {};
    explicit Transform(RectKind) : isRect_(true) {}

    /// Takes over the place of `old` (parent, children, local values) when a derived
    /// transform replaces the default one.
    void TakeOver(Transform& old);

private:
    friend class GameObject;
    friend class World;

    Vector3 ChildPosition() const;
    void SetChildPosition(Vector3 worldPosition);
    Quaternion ChildRotation() const;

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    bool isRect_ = false;
};

}  // namespace Torvane::Engine
