#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/vector3.h"

namespace Torvane::Content {

/// What the next arena is played with.
struct ArenaOptions {
    int unitsPerSide = 100;
    /// Unit configuration asset names each side cycles through, in order ("Knight1", ...).
    /// Empty: every unit configuration of the game, in asset name order, for both sides, so
    /// the two armies are mirror images of each other.
    std::vector<std::string> team1Squad;
    std::vector<std::string> team2Squad;
    /// Print the report on stdout when the battle ends or the application quits.
    bool printReport = false;
    /// Ask the application to quit once one side is gone (headless runs).
    bool quitWhenDone = false;
};

/// Where the arena puts things.
struct ArenaLayout {
    static constexpr float kHalfLength = 60.0f;  // x: west end -60, east end +60
    static constexpr float kHalfWidth = 30.0f;   // z
    static constexpr float kCastleInset = 5.0f;  // castles stand this far inside the ends
    static constexpr float kFrontLine = 12.0f;   // the first rank of each army, from the middle
    static constexpr float kSpacing = 1.25f;     // between neighbours in a rank and between ranks

    static Engine::Vector3 CastlePosition(bool west);
    static Engine::Vector3 SpawnPointPosition(bool west);
    /// Where the i-th unit of a side stands at the start: ranks across the field, the first
    /// at the front line, later ranks further back towards the own castle.
    static Engine::Vector3 FormationPosition(bool west, int index);
};

/// The "PerformanceTest" scene: a battlefield where two armies of the same size meet, built
/// for measuring and for watching. It holds the ground with its two halves, both castle
/// positions, the navigation mesh of the field, a spawn point per side, the unit registry,
/// the spawn clock, the match's effect set, a main camera over the field and the arena
/// controller, which spawns the armies and reports when the battle is over.
class ArenaScene {
public:
    static constexpr const char* kSceneName = "PerformanceTest";

    /// Options of the next build (kept until changed).
    static void SetOptions(ArenaOptions options);
    static const ArenaOptions& Options();

    /// Gets everything ready for an arena and enters the performance-test state, which loads
    /// the scene (it is built a few frames later): creates the persistent state controller,
    /// scene manager and audio manager when they do not exist, gives the unit configurations
    /// the duel's statistics, and sets the options. Needs the game assets loaded
    /// (GameAssets::Load) and the resource root set. False, with the fault logged, when the
    /// duel document cannot be read.
    static bool Launch(ArenaOptions options);

    /// Reads the duel document and gives every unit configuration asset its statistics (the
    /// game context's assets when a context exists, else every unit asset loaded). False when
    /// the document cannot be read.
    static bool ApplyDuelUnitStats();

    /// The scene builder (call through the scene manager). Needs a current application
    /// state, whose registry the scene's managers join.
    static void Build();
};

}  // namespace Torvane::Content
