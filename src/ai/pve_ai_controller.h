#pragma once

#include <vector>

#include "core/i_pauseble.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "match/i_pve_opponent.h"
#include "player/player_controller.h"

namespace Torvane::Config {
class BaseBuildingConfig;
}

namespace Torvane::Core {
class GameController;
}

namespace Torvane {

class BotBuildPoint;
class Building;
class BuildingDestroyedEvent;
class Castle;
class CastleConfig;
class CastlesPosProvider;
class GoldManager;
class UnitDiedEvent;

/// The computer side (Team2) of a campaign level: owns the enemy castle and, beside the
/// level's waves, follows a fixed script of build and upgrade steps. It tries the current
/// step once a second of unpaused time and moves on when the step is done; it pays for what
/// it builds and upgrades, and earns the bounty of every user unit that dies.
///
/// A step that could never be done is passed over with an error in the log instead of
/// holding the rest of the script for ever: an upgrade whose building is gone (or was never
/// built, or has no such upgrade), a build onto a point whose building still stands, a step
/// with no point, and a step that is neither a skip, a build nor an upgrade. A destroyed
/// building frees its point, so a later step may build there again.
class PVEAIController : public PlayerController, public Core::IPauseble, public IPVEOpponent {
public:
    /// One step of the script: a skip, a build (BuildBuilding set) or an upgrade
    /// (UpgradeBuildingPoint set), examined in that order.
    struct BotStepData {
        bool skip = false;
        Config::BaseBuildingConfig* BuildBuilding = nullptr;
        Engine::Ref<BotBuildPoint> BuildPoint;
        Engine::Ref<BotBuildPoint> UpgradeBuildingPoint;
        int UpgradeNode = 0;  // index of the child of the building's current level
    };

    static constexpr float kStepSeconds = 1.0f;  // unpaused time between two tries

    // Editor fields.
    const CastleConfig* castleConfig = nullptr;  // the enemy castle of this level
    std::vector<BotStepData> steps;
    Engine::Ref<CastlesPosProvider> castlesPosProvider;  // the scene's provider when unset
    int additionalGold = 0;                              // added to the computer's start gold

    /// Builds the castle with the computer's warleader (CastleBuildEvent), takes the gold
    /// manager, listens for deaths and destroyed buildings, adds additionalGold and starts
    /// the script. Called once by the wave match when it starts.
    void Init() override;
    void Pause() override { paused = true; }
    void UnPause() override { paused = false; }

    /// Pays the building's cost, puts it on the point (raised by its offsetY) and places it
    /// for Team2. False when the configuration makes no building (nothing is paid then).
    bool BuildBuilding(Config::BaseBuildingConfig& config, BotBuildPoint& point);
    /// Pays child `upgradeNode`'s Cost and upgrades the building to it for Team2.
    void UpgradeBuilding(Building& building, int upgradeNode);

    int CurrentStepIndex() const { return currentStepIndex; }
    bool Paused() const { return paused; }
    bool Innited() const { return innited; }
    /// Steps passed over because they could never be done.
    int SkippedSteps() const { return skippedSteps; }
    Torvane::Castle* Castle() const { return castle.Get(); }

    void Update() override;
    void OnDestroy() override;

private:
    enum class StepResult { Done, Wait, Impossible };

    Engine::Routine StepsRoutine();
    StepResult TryStep(const BotStepData& step);
    StepResult TryBuild(const BotStepData& step);
    StepResult TryUpgrade(const BotStepData& step);
    void CreateCastle();
    int Gold() const;
    void OnBuildingDestroyed(const BuildingDestroyedEvent& event);
    void OnUnitDied(const UnitDiedEvent& event);

    Engine::Ref<GoldManager> goldManager;
    Engine::Ref<Torvane::Castle> castle;
    bool innited = false;
    int currentStepIndex = 0;
    std::vector<Engine::Ref<BotBuildPoint>> buildPoints;  // the points of its steps, each once
    bool stepsRunning = false;
    float timer = 0.0f;  // not read
    bool paused = false;
    bool subscribed = false;
    int skippedSteps = 0;
};

}  // namespace Torvane
