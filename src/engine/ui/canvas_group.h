#pragma once

#include "engine/core/behaviour.h"

namespace Torvane::Engine {

class GameObject;

/// Fades and gates a subtree of widgets. Groups nest: alphas multiply, and any group
/// above a widget that does not block raycasts (or is not interactable) makes it so.
/// A disabled group has no effect.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;

    bool interactable() const { return interactable_; }
    /// Tells the selectables below so that their tint follows.
    void SetInteractable(bool interactable);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

    void OnEnable() override;
    void OnDisable() override;

    /// Whether every enabled group on `object` and above it is interactable.
    static bool AllowsInteraction(const GameObject& object);

private:
    void NotifySelectables();

    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace Torvane::Engine
