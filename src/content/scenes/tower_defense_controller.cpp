/*
 * Runs one tower-defence match and sums it up in a report. StartGame sets the goals, gives the
 * user towers and gold, releases the waves and notes the starting frame and time. From Awake on,
 * bus events count placed towers and killed units straight into the report and remember the user's
 * castle. The game-end event fills in the rest, logs it and writes the file, after which Update
 * may count down to closing the application.
 */
#include "content/scenes/tower_defense_controller.h"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "buildings/building_behavior.h"
#include "buildings/castle.h"
#include "content/scenes/duel_launcher.h"
#include "content/scenes/tower_defense_waves.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/building_placed_event.h"
#include "core/events_bus/events/castle_build_event.h"
#include "core/events_bus/events/unit_died_event.h"
#include "data/events/game_end_event.h"
#include "data/objective_data.h"
#include "data/player_game_set.h"
#include "data/restriction_data.h"
#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "engine/storage/files.h"
#include "match/game_context.h"
#include "player/gold_manager.h"
#include "player/user_controller.h"
#include "core/state/app_state.h"
#include "core/state/app_state_controller.h"
#include "units/unit.h"

namespace Torvane::Content {

namespace Events = Core::EventsBus::Events;

namespace {
Core::EventsBus::Interfaces::IEventBus& Bus() { return Core::EventsBus::EventBusController::I().Bus(); }
}  // namespace

std::string TowerDefenseReport::ToJson() const {
    // The ordered variant keeps keys in the order they are added, so the fields stand in the same
    // sequence in each report; the plain json type would sort them by name.
    nlohmann::ordered_json json;
    json["scene"] = "TowerDefense";
    json["winner"] = winner;
    // Rounds to milliseconds: 12.34567 becomes 12345.67, then 12346, and is written as 12.346.
    json["simulatedSeconds"] = std::round(simulatedSeconds * 1000.0) / 1000.0;
    json["frames"] = frames;
    json["wavesStarted"] = wavesStarted;
    json["unitsSent"] = unitsSent;
    json["unitsKilled"] = unitsKilled;
    json["towersPlaced"] = towersPlaced;
    json["castleHp"] = castleHp;
    return json.dump(2) + "\n";
}

void TowerDefenseController::Awake() {
    GameController::Awake();
    Bus().Subscribe<Events::GameEndEvent>(Engine::Delegate(this, &TowerDefenseController::OnGameEnd));
    Bus().Subscribe<Events::BuildingPlacedEvent>(Engine::Delegate(this, &TowerDefenseController::OnBuildingPlaced));
    Bus().Subscribe<Events::CastleBuildEvent>(Engine::Delegate(this, &TowerDefenseController::OnCastleBuild));
    Bus().Subscribe<UnitDiedEvent>(Engine::Delegate(this, &TowerDefenseController::OnUnitDied));
}

// Mirrors Awake: each delegate is built again from the same object and method to name the
// subscription it ends. The base class goes last, the reverse of Awake, so the handlers are off
// the bus before the base shuts down.
void TowerDefenseController::OnDestroy() {
    Bus().Unsubscribe<Events::GameEndEvent>(Engine::Delegate(this, &TowerDefenseController::OnGameEnd));
    Bus().Unsubscribe<Events::BuildingPlacedEvent>(Engine::Delegate(this, &TowerDefenseController::OnBuildingPlaced));
    Bus().Unsubscribe<Events::CastleBuildEvent>(Engine::Delegate(this, &TowerDefenseController::OnCastleBuild));
    Bus().Unsubscribe<UnitDiedEvent>(Engine::Delegate(this, &TowerDefenseController::OnUnitDied));
    GameController::OnDestroy();
}

// Order matters here: the goals exist before anything can fulfil them, the user gets the game set
// before being started, and the waves begin only after the user has.
void TowerDefenseController::StartGame() {
    Data::ObjectiveData allWaves;
    allWaves.ObjectiveType = Data::ObjectiveType::AllWavesPathed;
    Data::RestrictionData castle;
    castle.RestrictionType = Data::RestrictionType::CastleDestroyed;
    CreateObjectivesFromData({allWaves}, {castle});
    InitObjectives();

    const GameContext* context = GameContext::I();
    // A missing context also yields a null set, so the single check below covers both cases.
    const PlayerGameSet* userSet = context ? context->GameSet().userGameSet.get() : nullptr;
    UserController* user = userController.Get();
    if (!user || !userSet) {
        Engine::Debug::LogError("TowerDefenseController: no user controller or no user's game set; nothing starts");
        return;
    }
    // The treasury goes to Team1 between Init and StartGame. Without a state controller or gold
    // manager the extra gold is skipped and the match still starts.
    user->Init(*userSet, towers);
    if (GoldManager* gold = Core::State::AppStateController::I()
                                ? Core::State::AppStateController::I()->CurrentState()->GetManagerHolder().GetManager<GoldManager>()
                                : nullptr)
        gold->MakeGoldChange(kTreasury, Torvane::Team::Team1);
    user->StartGame();
    if (TowerDefenseWaves* w = waves.Get()) w->StartWaves();
    // Taken at the very end, so the report's frames and seconds leave out loading and setup. If
    // the early return above was taken, both keep their initial zeros.
    startFrame = Engine::Time::frameCount();
    startTime = Engine::Time::time();
}

void TowerDefenseController::StopGame() {
    if (UserController* user = userController.Get()) user->StopGame();
    GameController::StopGame();
}

// Counts the user's side alone; a building of another team, or an event without a behaviour,
// leaves the number unchanged.
void TowerDefenseController::OnBuildingPlaced(const Events::BuildingPlacedEvent& event) {
    if (event.behavior && event.behavior->Team() == Torvane::Team::Team1) ++report.towersPlaced;
}

void TowerDefenseController::OnCastleBuild(const Events::CastleBuildEvent& event) {
    // The side is read from the layer of the castle's object, which has to carry the same number
    // as the Team value. The castle is remembered here because OnGameEnd needs its remaining HP.
    if (event.castle && event.castle->gameObject().layer() == static_cast<int>(Torvane::Team::Team1))
        userCastle = event.castle;
}

void TowerDefenseController::OnUnitDied(const UnitDiedEvent& event) {
    // Team2 is the side the waves are created for, so this is the number of wave units killed; the
    // user's own losses are not counted.
    if (event.Unit && event.Unit->Team() == Torvane::Team::Team2) ++report.unitsKilled;
}

void TowerDefenseController::OnGameEnd(const Events::GameEndEvent& event) {
    // Only the first end event counts. A later one would otherwise overwrite the result and write
    // the report a second time.
    if (ended) return;
    ended = true;
    report.winner = event.clientWon ? "player" : "waves";
    report.simulatedSeconds = Engine::Time::time() - startTime;
    report.frames = Engine::Time::frameCount() - startFrame;
    // Waves and units sent are tallied by the waves component and copied once here, while kills
    // and towers were counted as they happened. Without the component both stay 0.
    if (const TowerDefenseWaves* w = waves.Get()) {
        report.wavesStarted = w->WavesStarted();
        report.unitsSent = w->UnitsSent();
    }
    // The cast drops any fraction rather than rounding it. If the castle cannot be reached any
    // more, the value stays at its default of 0.
    if (const Castle* castle = userCastle.Get()) report.castleHp = static_cast<int>(castle->HP());
    Engine::Debug::Log("tower defence: {} won after {:.1f} s ({} of {} units killed, {} towers)", report.winner,
                       report.simulatedSeconds, report.unitsKilled, report.unitsSent, report.towersPlaced);
    // An empty path means no report was asked for. A failed write is only logged, and the
    // countdown in Update goes on regardless.
    const std::string& path = DuelLauncher::Options().reportPath;
    if (!path.empty() && !Engine::Files::WriteAtomic(path, report.ToJson()))
        Engine::Debug::LogError("TowerDefenseController: the report could not be written to {}", path);
}

void TowerDefenseController::Update() {
    GameController::Update();
    if (!ended || !DuelLauncher::Options().quitWhenDone) return;
    // Unscaled time keeps the countdown running even if game time is slowed or halted at the end
    // of the match. At 60 frames a second, the delay of one second takes about 60 updates.
    sinceEnd += Engine::Time::unscaledDeltaTime();
    if (sinceEnd >= kQuitDelay) Engine::Application::Quit();
}

}  // namespace Torvane::Content
