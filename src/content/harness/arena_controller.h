#pragma once

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "content/harness/arena_scene.h"
#include "engine/core/ref.h"
#include "match/game_controller.h"
#include "data/team.h"

namespace Torvane {
class Unit;
namespace Config {
class BaseUnitConfig;
}
}  // namespace Torvane

namespace Torvane::Content {

/// The outcome of an arena so far.
struct ArenaReport {
    int unitsPerSide = 0;
    int spawnedTeam1 = 0;
    int spawnedTeam2 = 0;
    int survivorsTeam1 = 0;
    int survivorsTeam2 = 0;
    int killed = 0;
    double simulatedSeconds = 0.0;
    long frames = 0;
    double wallSeconds = 0.0;
    std::uint64_t stateHash = 0;
    bool finished = false;  // one side is gone

    /// "Team1", "Team2", "draw" (both gone) or "none" (both still fighting).
    std::string Winner() const;
    /// The printed report; every line but "wall seconds" is the same for the same seed.
    void Print(std::ostream& out) const;
};

/// A stable 64-bit FNV-1a hash: feed whole numbers, quantised floats and flags in a fixed order.
class StateHasher {
public:
    void Add(std::uint64_t value);
    /// The value rounded to thousandths; non-finite values hash as a fixed marker.
    void AddQuantised(float value);
    std::uint64_t Value() const { return hash; }

private:
    std::uint64_t hash = 14695981039346656037ull;
};

/// Runs the arena: when the match starts it spawns the two armies, each unit from its
/// configuration's factory and announced with UnitSpawnedEvent; then it watches until one
/// side is gone, stops the match and reports. Registered in the state's registry as the
/// match's game controller, so units see its pause.
class ArenaController : public Core::GameController {
public:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;

    /// Spawns both armies (once; later calls do nothing).
    void StartGame() override;

    /// The report now: survivors, kills, time and the state hash.
    ArenaReport Report() const;
    /// Positions, health and alive flags of every unit the arena made, in creation order.
    std::uint64_t StateHash() const;
    bool Finished() const { return finished; }
    /// Every unit the arena spawned, in creation order (dead ones included).
    const std::vector<Engine::Ref<Unit>>& Units() const { return units; }

private:
    struct SideCount {
        int alive = 0;
        int spawned = 0;
    };
    /// The squad's configurations, looked up by asset name; every unit configuration when empty.
    static std::vector<Config::BaseUnitConfig*> ResolveSquad(const std::vector<std::string>& names);
    struct Squad {
        Torvane::Team side;
        std::vector<Config::BaseUnitConfig*> rotation;
        std::size_t next = 0;
    };
    void SpawnArmies(const std::vector<Config::BaseUnitConfig*>& westSquad,
                     const std::vector<Config::BaseUnitConfig*>& eastSquad);
    void SpawnNext(Squad& squad, int index);
    SideCount Count(Torvane::Team side) const;
    /// Puts each side's castle position on its first living unit (creation order): there are
    /// no castles here, and a unit with no enemy in sight must head for the enemy army, not
    /// for an empty castle where the remnants of two armies would wait for ever.
    void FollowArmies();
    void Finish();
    void PrintOnce();

    ArenaOptions options;
    std::vector<Engine::Ref<Unit>> units;
    std::vector<Torvane::Team> unitTeams;  // beside units: a pooled unit may change side
    std::size_t leaders[2] = {0, 0};  // per side: no living unit of it comes before this index
    bool started = false;
    bool finished = false;
    bool printed = false;
    long frames = 0;
    double simulatedSeconds = 0.0;
    // Only for the report's wall seconds; the simulation never reads it.
    std::chrono::steady_clock::time_point wallStart;
    double wallSecondsAtFinish = -1.0;
};

}  // namespace Torvane::Content
