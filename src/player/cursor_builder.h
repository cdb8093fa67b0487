#pragma once

#include "audio/audio_name.h"
#include "engine/core/layer_mask.h"
#include "engine/math/ray.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/vector3.h"
#include "player/user_ability.h"
#include "data/team.h"

namespace Torvane::Engine {
class Camera;
class GameObject;
}  // namespace Torvane::Engine

namespace Torvane::Core::EventsBus::Events {
class BuildingChosenEvent;
}

namespace Torvane {

class AudioManager;
class BuildingBehavior;
class BuildingsLimitManager;
class CameraMover;
class GoldManager;
class UserController;

/// Puts the building chosen on the build bar in the user's hand and places it where the
/// user drags or taps on the own half of the battlefield, on a grid of half a world unit.
/// The price is paid when the building is placed; a cancelled placement costs nothing.
///
/// Two ways to place: press the build button and drag onto the field, or tap the button
/// (press and release on it) and then tap or drag on the field.
class CursorBuilder : public Core::UserAbility {
public:
    // Editor fields.
    Torvane::Team team = Torvane::Team::Team1;
    Engine::Ref<Engine::Camera> cam;
    Engine::LayerMask buildingAreaLayer;                     // the ground where buildings may stand
    Engine::Ref<UserController> userController;              // the interface hit test
    Engine::Ref<Engine::GameObject> buildingAreaHightlight;  // marks the allowed area while holding

    static constexpr float kRayLength = 100.0f;
    static constexpr float kGridStep = 0.5f;
    static constexpr Engine::Vector3 kHiddenPosition{0.0f, -30.0f, 0.0f};  // under the battlefield

    /// Clears the block.
    void Unlock() override;
    /// Blocks the ability and discards the building in hand without an event.
    void Lock() override;

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

    /// The building in hand, or null.
    BuildingBehavior* Holding() const { return buildingBehavior.Get(); }
    bool IsBuildingByTapping() const { return isBuildingByTapping; }
    bool Blocked() const { return blocked; }
    /// The user's price of the building in hand: its cost plus the user's mark-up.
    int Price() const;
    /// The grid point a building stands on for a ground hit at `point` (x and z to the
    /// nearest half unit, ties to even; y raised by `offsetY`).
    static Engine::Vector3 Snap(Engine::Vector3 point, float offsetY);

private:
    void OnBuildingChosen(const Core::EventsBus::Events::BuildingChosenEvent& event);
    /// True when the user cannot pay (the gold message shows) or pressed the second button.
    bool IsCancelling();
    void FollowPointer();
    void Release();
    void Build();
    void Cancel();
    void Discard();
    void ClearPlacement();
    void SetHighlight(bool shown);
    void Play(AudioName sound);
    void UnlockCameraMover();
    GoldManager* FindGoldManager();
    bool PointerOverUI() const;
    Engine::Routine BuildAtEndOfFrame();

    Engine::Ref<CameraMover> cameraMover;
    Engine::Ref<BuildingsLimitManager> buildingLimitManager;
    Engine::Ref<GoldManager> goldManager;
    Engine::Ref<AudioManager> audioManager;
    Engine::Ray ray;
    Engine::Ref<BuildingBehavior> buildingBehavior;
    bool canPlaceCurrentBuilding = false;
    bool isBuildingByTapping = false;
    bool wasOutside = false;  // the pointer has left the interface during this placement
    bool blocked = false;
    bool subscribed = false;
    // The trigger contacts of a moved building are known only after the next fixed step;
    // the release waits for one before it trusts CanBePlaced.
    unsigned fixedSteps = 0;
    unsigned fixedStepsAtMove = 0;
    Engine::RoutineHandle pendingBuild;
};

}  // namespace Torvane
