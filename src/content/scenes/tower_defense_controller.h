#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "match/game_controller.h"

namespace Torvane {
class Castle;
class UnitDiedEvent;
class UserController;
}  // namespace Torvane

namespace Torvane::Config {
class BaseBuildingConfig;
}

namespace Torvane::Core::EventsBus::Events {
class BuildingPlacedEvent;
class CastleBuildEvent;
class GameEndEvent;
}  // namespace Torvane::Core::EventsBus::Events

namespace Torvane::Content {

class TowerDefenseWaves;

/// What one tower-defence match came to, as the --report file gives it.
struct TowerDefenseReport {
    std::string winner = "waves";  // "player" or "waves"
    double simulatedSeconds = 0.0;
    long frames = 0;
    int wavesStarted = 0;
    int unitsSent = 0;
    int unitsKilled = 0;
    int towersPlaced = 0;
    int castleHp = 0;

    std::string ToJson() const;
};

/// The sample's match: every wave destroyed wins, the user's castle falling loses. It gives
/// the user the towers on the build bar, starts the waves, and at the end writes the report
/// (DuelLauncher's reportPath) and, for a headless autoplay, quits shortly after.
class TowerDefenseController : public Core::GameController {
public:
    // Editor fields.
    Engine::Ref<UserController> userController;
    Engine::Ref<TowerDefenseWaves> waves;
    std::vector<Config::BaseBuildingConfig*> towers;

    static constexpr float kQuitDelay = 1.0f;  // seconds of the end screen before quitting
    static constexpr int kTreasury = 400;      // gold the sample adds to the start gold: towers are dear

    void StartGame() override;
    void StopGame() override;

    const TowerDefenseReport& Report() const { return report; }
    bool Ended() const { return ended; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnGameEnd(const Core::EventsBus::Events::GameEndEvent& event);
    void OnBuildingPlaced(const Core::EventsBus::Events::BuildingPlacedEvent& event);
    void OnCastleBuild(const Core::EventsBus::Events::CastleBuildEvent& event);
    void OnUnitDied(const UnitDiedEvent& event);

    TowerDefenseReport report;
    Engine::Ref<Castle> userCastle;
    int startFrame = 0;
    float startTime = 0.0f;
    bool ended = false;
    float sinceEnd = 0.0f;
};

}  // namespace Torvane::Content
