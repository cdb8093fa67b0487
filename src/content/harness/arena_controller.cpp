/*
 * Plays an arena match to its end and measures it. StartGame resolves both squads and spawns the
 * armies in turns; Update then counts time, moves the castle positions and ends the match once a
 * side has nobody alive. Finish stops the game, prints and may quit. units and unitTeams are
 * parallel arrays filled in SpawnNext, and Count, FollowArmies and StateHash rely on their equal
 * length and fixed order. The options must be set in ArenaScene before Awake copies them.
 */
#include "content/harness/arena_controller.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iostream>

#include <fmt/format.h>

#include "units/castles_pos_provider.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/unit_spawned_event.h"
#include "data/base_unit_config.h"
#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/math/quaternion.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "match/game_assets.h"
#include "units/agent.h"
#include "units/i_damageable.h"
#include "units/unit.h"
#include "units/unit_spawn_controller.h"

namespace Torvane::Content {

std::string ArenaReport::Winner() const {
    // Must come first, as the two tests after it look at one side only. With no unit on either
    // side, for instance before StartGame, the answer is "draw".
    if (survivorsTeam1 > 0 && survivorsTeam2 > 0) return "none";
    if (survivorsTeam1 > 0) return "Team1";
    if (survivorsTeam2 > 0) return "Team2";
    return "draw";
}

void ArenaReport::Print(std::ostream& out) const {
    out << "arena report\n"
        << fmt::format("  units per side: {}\n", unitsPerSide)
        << fmt::format("  spawned: Team1 {}, Team2 {}\n", spawnedTeam1, spawnedTeam2)
        << fmt::format("  survivors: Team1 {}, Team2 {}\n", survivorsTeam1, survivorsTeam2)
        << fmt::format("  winner: {}\n", Winner())
        << fmt::format("  units killed: {}\n", killed)
        << fmt::format("  simulated seconds: {:.3f}\n", simulatedSeconds)
        << fmt::format("  frames: {}\n", frames)
        << fmt::format("  wall seconds: {:.3f}\n", wallSeconds)
        << fmt::format("  state hash: {:016x}\n", stateHash);
    // Flushed here because Finish may ask the application to quit straight after printing.
    out.flush();
}

void StateHasher::Add(std::uint64_t value) {
    // Shifting takes the eight bytes from the lowest up, so the result does not depend on the
    // machine's byte order. Zero bytes count too: Add(1) folds in a 1 and then seven zeros, each
    // of which still multiplies the hash.
    for (int i = 0; i < 8; ++i) {
        hash ^= (value >> (8 * i)) & 0xffu;
        hash *= 1099511628211ull;
    }
}

void StateHasher::AddQuantised(float value) {
    // llround gives no dependable result for NaN or infinity, so they must be caught before the
    // conversion.
    if (!std::isfinite(value)) {
        Add(0x7ff8dead7ff8deadull);
        return;
    }
    // For example 1.2344 becomes 1234, and -1.0 becomes -1000, which the cast wraps to a large
    // unsigned number. 0.0 and -0.0 both give 0, so the sign of a zero cannot change the hash.
    Add(static_cast<std::uint64_t>(std::llround(static_cast<double>(value) * 1000.0)));
}

void ArenaController::Awake() {
    GameController::Awake();
    // A copy, so a later SetOptions leaves this arena alone.
    options = ArenaScene::Options();
}

void ArenaController::Start() { StartGame(); }

std::vector<Config::BaseUnitConfig*> ArenaController::ResolveSquad(const std::vector<std::string>& names) {
    std::vector<Config::BaseUnitConfig*> squad;
    if (names.empty()) {
        squad = GameAssets::I().All<Config::BaseUnitConfig>();
        // The rotation follows this order, so sorting by name keeps the armies, and with them the
        // state hash, independent of the order in which the assets are stored.
        std::sort(squad.begin(), squad.end(),
                  [](const auto* a, const auto* b) { return a->assetName() < b->assetName(); });
        return squad;
    }
    // Order and repeats are kept, so a name given twice gets two turns in the rotation. If no name
    // is found the squad stays empty; it does not fall back on all units.
    for (const std::string& name : names) {
        if (auto* config = GameAssets::I().Get<Config::BaseUnitConfig>(name))
            squad.push_back(config);
        else
            Engine::Debug::LogError("{}: the squad names \"{}\", which is no unit configuration", ArenaScene::kSceneName,
                                    name);
    }
    return squad;
}

void ArenaController::StartGame() {
    if (started) return;
    started = true;
    // Taken before the armies are made, so the wall seconds include the spawning.
    wallStart = std::chrono::steady_clock::now();
    const std::size_t total = 2 * static_cast<std::size_t>(std::max(0, options.unitsPerSide));
    units.reserve(total);
    unitTeams.reserve(total);
    SpawnArmies(ResolveSquad(options.team1Squad), ResolveSquad(options.team2Squad));
    // Started once the armies stand. The clock is looked up on this controller's own object, where
    // ArenaScene::Build puts it.
    if (auto* clock = gameObject().GetComponent<Core::UnitSpawnController>()) clock->Init();
    Engine::Debug::Log("{}: {} units spawned for Team1, {} for Team2", ArenaScene::kSceneName,
                       Count(Torvane::Team::Team1).spawned, Count(Torvane::Team::Team2).spawned);
}

void ArenaController::SpawnArmies(const std::vector<Config::BaseUnitConfig*>& westSquad,
                                  const std::vector<Config::BaseUnitConfig*>& eastSquad) {
    // Both squads outlive the loop because SpawnNext advances and shrinks their rotations from
    // call to call.
    Squad west{Torvane::Team::Team1, westSquad}, east{Torvane::Team::Team2, eastSquad};
    // One unit of each side in turn: creation order is update order, and an army made first
    // would strike first in every frame of a mirror battle.
    for (int i = 0; i < options.unitsPerSide; ++i) {
        SpawnNext(west, i);
        SpawnNext(east, i);
    }
}

void ArenaController::SpawnNext(Squad& squad, int index) {
    const bool west = squad.side == Torvane::Team::Team1;
    // Both sides stand facing each other, as the spawners turn them.
    const Engine::Quaternion facing = Engine::Quaternion::Euler(0.0f, west ? 0.0f : 180.0f, 0.0f);
    // A configuration that cannot make a unit leaves the rotation (its fault is logged once).
    while (!squad.rotation.empty()) {
        // Wrapping here covers both the increment below and an erase at the end: if the last of
        // three entries fails, next is 2, the size drops to 2, and 2 % 2 leads back to 0. The loop
        // condition keeps the divisor above zero.
        squad.next %= squad.rotation.size();
        Config::BaseUnitConfig& config = *squad.rotation[squad.next];
        Unit* unit = dynamic_cast<Unit*>(config.Create(squad.side));
        if (!unit) {
            Engine::Debug::LogError("{}: unit asset \"{}\" made no unit; the squad goes on without it",
                                    ArenaScene::kSceneName, config.assetName());
            // next stays put, since the erase moves the following entry into its place. The index
            // is kept as well, so the next configuration fills the same formation slot and no gap
            // appears.
            squad.rotation.erase(squad.rotation.begin() + static_cast<std::ptrdiff_t>(squad.next));
            continue;
        }
        ++squad.next;
        unit->transform().SetPosition(ArenaLayout::FormationPosition(west, index));
        unit->transform().SetRotation(facing);
        // The factory woke the unit where its template (or its last life) stood, and its crowd
        // body joined the navigation there; taking it out and back seats the body where the
        // unit now stands, else the next navigation step would pull the unit back.
        if (unit->agent) {
            unit->agent->Disable();
            unit->agent->Enable();
        }
        units.emplace_back(unit);
        unitTeams.push_back(squad.side);
        // Published last, so listeners find the unit placed, turned and already recorded.
        Core::EventsBus::EventBusController::I().Bus().Publish(Core::EventsBus::Events::UnitSpawnedEvent(*unit));
        return;
    }
}

// Spawned goes by the recorded side, alive by the unit itself. A destroyed unit, or one that now
// reports another team, still counts as spawned but not as alive, so Report adds it to the killed.
ArenaController::SideCount ArenaController::Count(Torvane::Team side) const {
    SideCount count;
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (unitTeams[i] != side) continue;
        ++count.spawned;
        const Unit* unit = units[i].Get();
        if (unit && unit->Alive() && unit->Team() == side) ++count.alive;
    }
    return count;
}

void ArenaController::FollowArmies() {
    CastlesPosProvider* castles = CastlesPosProvider::I();
    if (!castles || !castles->userCastlePos || !castles->botCastlePos) return;
    for (int s = 0; s < 2; ++s) {
        const Torvane::Team side = s == 0 ? Torvane::Team::Team1 : Torvane::Team::Team2;
        // A reference, so the search resumes where the last frame stopped. With both squads
        // spawning in turn, Team1 starts at index 0 and moves to 2 when that unit dies.
        std::size_t& cursor = leaders[s];
        // Units never come back to life in the arena, so the cursor only moves on.
        for (; cursor < units.size(); ++cursor) {
            if (unitTeams[cursor] != side) continue;
            const Unit* unit = units[cursor].Get();
            if (unit && unit->Alive()) break;
        }
        // A side with nobody left keeps its castle position where it last stood.
        if (cursor >= units.size()) continue;
        Engine::Vector3 p = units[cursor]->transform().position();
        p.y = 0.0f;
        (side == Torvane::Team::Team1 ? castles->userCastlePos : castles->botCastlePos)->SetPosition(p);
    }
}

void ArenaController::Update() {
    if (!started || finished) return;
    // Counted ahead of the end check, so the frame that finds a side gone is part of the report.
    ++frames;
    simulatedSeconds += Engine::Time::deltaTime();
    FollowArmies();
    // A side that could not be spawned at all has lost as well, so a broken squad never hangs a run.
    if (Count(Torvane::Team::Team1).alive == 0 || Count(Torvane::Team::Team2).alive == 0) Finish();
}

void ArenaController::Finish() {
    finished = true;
    // Frozen before StopGame and the printing, so their time stays out of the report.
    wallSecondsAtFinish = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    StopGame();
    PrintOnce();
    if (options.quitWhenDone) Engine::Application::Quit();
}

// Reports a match that is quit before either side is gone; once Finish has printed, this adds
// nothing.
void ArenaController::OnApplicationQuit() { PrintOnce(); }

void ArenaController::PrintOnce() {
    if (printed || !options.printReport) return;
    printed = true;
    Report().Print(std::cout);
}

std::uint64_t ArenaController::StateHash() const {
    StateHasher hasher;
    hasher.Add(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        hasher.Add(static_cast<std::uint64_t>(unitTeams[i]));
        Unit* unit = units[i].Get();
        if (!unit) {
            // The living flag in this position is 0 or 1, so 255 cannot be mistaken for it.
            hasher.Add(0xffu);  // destroyed
            continue;
        }
        hasher.Add(unit->Alive() ? 1u : 0u);
        const IDamageable* body = unit->DamageBehaviour();
        // A unit without a damage body hashes as -1, which keeps it apart from a unit at zero
        // health.
        hasher.AddQuantised(body ? body->HP() : -1.0f);
        const Engine::Vector3 p = unit->transform().position();
        hasher.AddQuantised(p.x);
        hasher.AddQuantised(p.y);
        hasher.AddQuantised(p.z);
    }
    return hasher.Value();
}

ArenaReport ArenaController::Report() const {
    ArenaReport report;
    report.unitsPerSide = options.unitsPerSide;
    const SideCount west = Count(Torvane::Team::Team1), east = Count(Torvane::Team::Team2);
    report.spawnedTeam1 = west.spawned;
    report.spawnedTeam2 = east.spawned;
    report.survivorsTeam1 = west.alive;
    report.survivorsTeam2 = east.alive;
    // With 20 spawned on each side and 0 and 7 alive, this gives 20 + 13 = 33.
    report.killed = west.spawned - west.alive + east.spawned - east.alive;
    report.simulatedSeconds = simulatedSeconds;
    report.frames = frames;
    // A negative value means the match has not finished: the time then runs from the start until
    // now, or is 0 if nothing has started.
    report.wallSeconds = wallSecondsAtFinish >= 0.0
                             ? wallSecondsAtFinish
                             : (started ? std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count()
                                        : 0.0);
    report.stateHash = StateHash();
    report.finished = finished;
    return report;
}

}  // namespace Torvane::Content
