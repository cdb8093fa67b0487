/*
 * Counts what happens in a duel and turns it into one JSON report. Bus events feed the counters of
 * each side, while Update adds up time and refreshes races and gold from the live objects. The
 * first game end stops the event counters. Finish then runs once, either from Update when the end
 * screen is active or from OnDestroy when the duel is left before that. The flags subscribed,
 * ended and written keep these phases apart.
 */
#include "content/scenes/match_reporter.h"

#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "buildings/building_behavior.h"
#include "buildings/castle.h"
#include "content/scenes/duel_launcher.h"
#include "content/scenes/main_scene.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/building_placed_event.h"
#include "data/events/game_end_event.h"
#include "data/events/spell_casted_event.h"
#include "core/events_bus/events/unit_died_event.h"
#include "core/events_bus/events/unit_spawned_event.h"
#include "core/manager_lookup.h"
#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/storage/files.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "match/game_context.h"
#include "match/game_controller.h"
#include "data/player_game_set.h"
#include "player/gold_manager.h"
#include "progression/player_rank_service.h"
#include "units/unit.h"
#include "buildings/unit_manager.h"

namespace Torvane::Content {

using Core::EventsBus::EventBusController;
using namespace Core::EventsBus::Events;

namespace {

const char* RaceText(Torvane::Race race) {
    switch (race) {
        case Torvane::Race::Kingdom: return "Kingdom";
        case Torvane::Race::Immortals: return "Immortals";
        default: return "None";
    }
}

nlohmann::ordered_json SideJson(const MatchReport::Side& side) {
    // ordered_json keeps the order of insertion, so the keys appear in the report as they are
    // listed here.
    nlohmann::ordered_json json;
    json["race"] = side.race;
    json["buildingsPlaced"] = side.buildingsPlaced;
    json["unitsSpawned"] = side.unitsSpawned;
    json["unitsLost"] = side.unitsLost;
    json["goldEarned"] = side.goldEarned;
    json["spellsCast"] = side.spellsCast;
    return json;
}

// FNV-1a over the bytes of each value.
struct Hasher {
    std::uint64_t value = 1469598103934665603ull;
    template <class T>
    void Add(T item) {
        // Hashes the object's bytes in memory, so the result depends on the type's width and the
        // machine's byte order. Use it with types that have no padding, whose bytes would be
        // unspecified.
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &item, sizeof(T));
        for (unsigned char b : bytes) value = (value ^ b) * 1099511628211ull;
    }
};

}  // namespace

std::string MatchReport::ToJson() const {
    nlohmann::ordered_json json;
    json["winner"] = winner;
    json["endedBy"] = endedBy;
    // Rounds to milliseconds: 12.34567 becomes 12345.67, then 12346, then 12.346.
    json["simulatedSeconds"] = std::round(simulatedSeconds * 1000.0) / 1000.0;
    json["frames"] = frames;
    json["wallSeconds"] = std::round(wallSeconds * 1000.0) / 1000.0;
    // Written as text with 16 hex digits, because many JSON readers hold numbers as doubles and
    // would lose the low bits of a 64-bit value. A hash of 0xab is padded with zeros on the left.
    json["stateHash"] = fmt::format("{:016x}", stateHash);
    json["player"] = SideJson(player);
    json["opponent"] = SideJson(opponent);
    json["ratingBefore"] = ratingBefore;
    json["ratingAfter"] = ratingAfter;
    json["experienceGained"] = experienceGained;
    return json.dump(2) + "\n";
}

// Subscribes to the events and takes the starting values: the score, the frame number and the wall
// clock. The later figures are differences from these, so they must be read before the duel moves
// on.
void MatchReporter::Awake() {
    auto& bus = EventBusController::I().Bus();
    bus.Subscribe<GameEndEvent>(Engine::Delegate(this, &MatchReporter::OnGameEnd));
    bus.Subscribe<BuildingPlacedEvent>(Engine::Delegate(this, &MatchReporter::OnBuildingPlaced));
    bus.Subscribe<UnitSpawnedEvent>(Engine::Delegate(this, &MatchReporter::OnUnitSpawned));
    bus.Subscribe<UnitDiedEvent>(Engine::Delegate(this, &MatchReporter::OnUnitDied));
    bus.Subscribe<SpellCastedEvent>(Engine::Delegate(this, &MatchReporter::OnSpellCast));
    subscribed = true;
    report.ratingBefore = Services::PlayerRankService().GetPlayerScore();
    startFrame = Engine::Time::frameCount();
    wallStart = std::chrono::steady_clock::now();
}

void MatchReporter::OnDestroy() {
    if (subscribed) {
        auto& bus = EventBusController::I().Bus();
        // Each delegate is built again from the same object and method as in Awake, which is what
        // matches it to its subscription. Keep the two lists in step, or the bus would go on
        // calling a destroyed reporter.
        bus.Unsubscribe<GameEndEvent>(Engine::Delegate(this, &MatchReporter::OnGameEnd));
        bus.Unsubscribe<BuildingPlacedEvent>(Engine::Delegate(this, &MatchReporter::OnBuildingPlaced));
        bus.Unsubscribe<UnitSpawnedEvent>(Engine::Delegate(this, &MatchReporter::OnUnitSpawned));
        bus.Unsubscribe<UnitDiedEvent>(Engine::Delegate(this, &MatchReporter::OnUnitDied));
        bus.Unsubscribe<SpellCastedEvent>(Engine::Delegate(this, &MatchReporter::OnSpellCast));
        subscribed = false;
    }
    // A duel left before its end screen is reported as aborted; the scene is going, so only
    // what was counted goes in.
    if (!written) Finish(false);
}

// The manager is kept as a handle, and ReadSides tests it on each use because it can go before the
// reporter does.
void MatchReporter::Start() { goldManager = Core::FindManager<GoldManager>(Core::StateRegistry()); }

void MatchReporter::OnGameEnd(const GameEndEvent& event) {
    if (ended) return;  // the duel takes its first end only
    ended = true;
    report.winner = event.clientWon ? "player" : "opponent";
    report.endedBy = event.timerEnd ? "clock" : "castle";
}

void MatchReporter::OnBuildingPlaced(const BuildingPlacedEvent& event) {
    // Team2 is the opponent, and any other team counts for the player. An event without a building
    // is ignored, as is one after the end of the duel.
    if (ended || !event.behavior) return;
    (event.behavior->Team() == Torvane::Team::Team2 ? report.opponent : report.player).buildingsPlaced++;
}

void MatchReporter::OnUnitSpawned(const UnitSpawnedEvent& event) {
    if (ended || !event.Unit) return;
    (event.Unit->Team() == Torvane::Team::Team2 ? report.opponent : report.player).unitsSpawned++;
}

void MatchReporter::OnUnitDied(const UnitDiedEvent& event) {
    if (ended || !event.Unit) return;
    (event.Unit->Team() == Torvane::Team::Team2 ? report.opponent : report.player).unitsLost++;
}

// The opponent casts no spells: every cast is the user's.
void MatchReporter::OnSpellCast(const SpellCastedEvent&) {
    if (!ended) report.player.spellsCast++;
}

// Goes through three phases: measuring while the duel runs, waiting for the end screen once it has
// ended, and counting down to quitting once the report is done.
void MatchReporter::Update() {
    if (!ended) {
        report.simulatedSeconds += Engine::Time::deltaTime();
        // Frames are counted from Awake: a start at frame 120 and a current frame of 300 give 180.
        report.frames = Engine::Time::frameCount() - startFrame;
        ReadSides();
        return;
    }
    if (written) {
        // Unscaled time keeps this wait running even if the game's time scale is zero.
        endScreenSeconds += Engine::Time::unscaledDeltaTime();
        if (DuelLauncher::Options().quitWhenDone && endScreenSeconds >= kQuitDelay) Engine::Application::Quit();
        return;
    }
    // If the scene has no end screen, this does not fire and OnDestroy makes the report.
    const Engine::GameObject* endScreen = MainScene::Parts().endScreen.Get();
    if (endScreen && endScreen->activeSelf()) Finish(true);
}

// Condenses the result into one number for comparing runs. The order of the Add calls is part of
// the value, so moving or adding a field changes the hashes. Wall time is left out, since it
// differs between equal runs.
std::uint64_t MatchReporter::StateHash(bool sceneStanding) const {
    Hasher hash;
    for (const MatchReport::Side* side : {&report.player, &report.opponent}) {
        hash.Add(side->buildingsPlaced);
        hash.Add(side->unitsSpawned);
        hash.Add(side->unitsLost);
        hash.Add(side->goldEarned);
        hash.Add(side->spellsCast);
    }
    hash.Add(report.frames);
    if (!sceneStanding) return hash.value;
    // The castles go in as the world lists them, so the hash depends on that order too.
    for (const Castle* castle : Engine::World::FindObjectsOfType<Castle>()) {
        hash.Add(static_cast<int>(castle->Team()));
        hash.Add(castle->HP());
    }
    if (const UnitManager* units = Core::FindManager<UnitManager>(Core::StateRegistry())) {
        hash.Add(units->WestUnitsCount());
        hash.Add(units->EastUnitsCount());
        hash.Add(units->WestBuildingsCount());
        hash.Add(units->EastBuildingsCount());
    }
    return hash.value;
}

// A duel left early is reported while its scene is going: the game set and the gold
// manager may already be gone then, so what they last said is kept.
void MatchReporter::ReadSides() {
    if (const GameContext* context = GameContext::I()) {
        const Core::Data::GameSet& sets = context->GameSet();
        // Each side is tested by itself, so one missing set does not keep the other's race from
        // being read.
        if (sets.userGameSet) report.player.race = RaceText(sets.userGameSet->Race());
        if (sets.botGameSet) report.opponent.race = RaceText(sets.botGameSet->Race());
    }
    if (const GoldManager* gold = goldManager.Get()) {
        // These are running totals that replace the old value, so calling this every frame does
        // not add gold twice.
        report.player.goldEarned = gold->UserGoldTotal();
        report.opponent.goldEarned = gold->BotGoldTotal();
    }
}

void MatchReporter::Finish(bool sceneStanding) {
    // Set first, so that neither Update nor OnDestroy can start a second report.
    written = true;
    ReadSides();
    // Read only if the duel really ended and its controller still exists. An aborted duel keeps
    // the field's earlier value.
    if (const Core::MainGameController* controller = MainScene::Parts().gameController.Get(); controller && ended)
        report.experienceGained = controller->ExperienceReward();
    report.ratingAfter = Services::PlayerRankService().GetPlayerScore();
    report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // Has to follow ReadSides, because the gold totals are part of the hash.
    report.stateHash = StateHash(sceneStanding);
    const std::string& path = DuelLauncher::Options().reportPath;
    Engine::Debug::Log("match report: {} won by {} after {:.1f} s", report.winner, report.endedBy,
                       report.simulatedSeconds);
    // Without a path the log line above is the only output.
    if (path.empty()) return;
    if (!Engine::Files::WriteAtomic(path, report.ToJson()))
        Engine::Debug::LogError("MatchReporter: the report could not be written to {}", path);
}

}  // namespace Torvane::Content
