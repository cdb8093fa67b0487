#pragma once

#include <vector>

#include "engine/core/prefab.h"
#include "engine/math/ray.h"
#include "engine/core/ref.h"
#include "player/player_controller.h"

namespace Torvane::Engine {
class Camera;
class RectTransform;
}  // namespace Torvane::Engine

namespace Torvane::Config {
class BaseBuildingConfig;
}

namespace Torvane::Core {
class UserAbility;
}

namespace Torvane::Core::EventsBus::Events {
class GameContinueEvent;
class GamePauseEvent;
}  // namespace Torvane::Core::EventsBus::Events

namespace Torvane::GameUI {
class GameUIBehavior;
}

namespace Torvane {

class Castle;
class CastleConfig;
class CastlesPosProvider;
class CameraMover;
class GoldManager;
class PlayerGameSet;
class UnitDiedEvent;

/// The user's side in a battle: creates the user's castle and the battle interface, turns
/// taps on the battlefield into selections and unit clicks, pays the bounty for killed
/// enemy units, and switches the user's abilities on and off.
class UserController : public PlayerController {
public:
    // Editor fields.
    std::vector<Engine::Ref<Core::UserAbility>> abilities;
    Engine::Prefab gameUILayoutTemplate;                 // the battle interface (a GameUIBehavior)
    Engine::Ref<Engine::RectTransform> gameUIHolder;     // the interface and floating messages go here
    Engine::Ref<CastlesPosProvider> castlesPosProvider;  // the scene's provider when unset
    Engine::Ref<GameUI::GameUIBehavior> gameUI;          // created by Init when unset
    Engine::Ref<Engine::Camera> cam;                     // the battle camera

    static constexpr float kTapRayLength = 100.0f;

    /// Creates the battle interface (once), hidden and filled with the set's buildings, and
    /// then the user's castle.
    void Init(const PlayerGameSet& playerSet);
    /// As Init(playerSet), with `buildingSet` on the build bar instead of the set's own.
    void Init(const PlayerGameSet& playerSet, const std::vector<Config::BaseBuildingConfig*>& buildingSet);
    /// Puts the castle at the user's castle place on layer 11, initialises it with the
    /// user's warleader and publishes CastleBuildEvent. Null, with an error logged, when the
    /// template or the place is missing.
    Castle* CreateCastle(const CastleConfig& castleConfig);
    /// Unlocks every ability.
    void StartGame();
    /// Locks every ability.
    void StopGame();
    /// Whether the pointer is over an interface element now.
    bool IsRaycastUI() const;

    Engine::RectTransform* GameUIHolder() const;
    /// The last pointer ray cast at a tap.
    const Engine::Ray& LastRay() const { return ray; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void InitUI(const std::vector<Config::BaseBuildingConfig*>& buildingSet);
    void OnGamePause(const Core::EventsBus::Events::GamePauseEvent& event);
    void OnGameContinue(const Core::EventsBus::Events::GameContinueEvent& event);
    void OnUnitDie(const UnitDiedEvent& event);
    void LockAll();
    void UnlockAll();

    Engine::Ref<GoldManager> goldManager;
    Engine::Ray ray;
    Engine::Ref<CameraMover> cameraMover;
    bool subscribedToDeaths = false;
};

}  // namespace Torvane
