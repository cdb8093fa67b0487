#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Torvane::Core::EventsBus::Events {
class BuildingPlacedEvent;
class GameEndEvent;
class SpellCastedEvent;
class UnitSpawnedEvent;
}  // namespace Torvane::Core::EventsBus::Events

namespace Torvane {
class GoldManager;
class UnitDiedEvent;
}  // namespace Torvane

namespace Torvane::Content {

/// What one duel came to, as the --report file gives it.
struct MatchReport {
    struct Side {
        std::string race;
        int buildingsPlaced = 0;
        int unitsSpawned = 0;
        int unitsLost = 0;
        int goldEarned = 0;
        int spellsCast = 0;
    };
    std::string winner = "opponent";  // "player" or "opponent"
    std::string endedBy = "abort";    // "castle", "clock" or "abort"
    double simulatedSeconds = 0.0;
    long frames = 0;
    double wallSeconds = 0.0;
    std::uint64_t stateHash = 0;  // both sides' counts, gold and castle health at the end
    Side player;
    Side opponent;
    int ratingBefore = 0;
    int ratingAfter = 0;
    int experienceGained = 0;

    /// The report as a JSON object, fields in the order above.
    std::string ToJson() const;
};

/// Counts both sides' buildings, units, gold and spells through the duel and writes the
/// report (DuelLauncher's reportPath, atomically) once the end-of-match screen is up, or, for
/// a duel left before its end, when the scene goes. With quitWhenDone it then quits.
class MatchReporter : public Engine::Behaviour {
public:
    static constexpr float kQuitDelay = 1.0f;  // seconds of the end screen before quitting

    const MatchReport& Report() const { return report; }
    bool Written() const { return written; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnGameEnd(const Core::EventsBus::Events::GameEndEvent& event);
    void OnBuildingPlaced(const Core::EventsBus::Events::BuildingPlacedEvent& event);
    void OnUnitSpawned(const Core::EventsBus::Events::UnitSpawnedEvent& event);
    void OnUnitDied(const UnitDiedEvent& event);
    void OnSpellCast(const Core::EventsBus::Events::SpellCastedEvent& event);
    void ReadSides();
    void Finish(bool sceneStanding);
    std::uint64_t StateHash(bool sceneStanding) const;

    Engine::Ref<GoldManager> goldManager;
    MatchReport report;
    bool ended = false;
    bool written = false;
    bool subscribed = false;
    float endScreenSeconds = 0.0f;
    int startFrame = 0;
    std::chrono::steady_clock::time_point wallStart;
};

}  // namespace Torvane::Content
