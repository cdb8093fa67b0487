/*
 * A key press shows or hides the panel, and the public methods act straight on the running battle:
 * a spawned unit comes from the chosen configuration and is announced on the event bus, gold and
 * mana go to the user's side, and speed sets the engine's time scale. The choices live in
 * unitIndex, team and speedIndex, and the methods that change them finish with Refresh, which
 * rewrites the labels from those fields.
 */
#include "ui/debug_panel.h"

#include <algorithm>
#include <iterator>

#include <fmt/format.h>

#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/unit_spawned_event.h"
#include "core/state/app_state.h"
#include "core/state/app_state_controller.h"
#include "data/base_unit_config.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "player/gold_manager.h"
#include "player/player_stats.h"
#include "player/user_controller.h"
#include "units/agent.h"
#include "units/castles_pos_provider.h"
#include "units/unit.h"

namespace Torvane::UI {

namespace {

constexpr int kSpeedCount = static_cast<int>(std::size(DebugPanel::kSpeeds));

// Looked up on every call instead of being kept, because the manager belongs to whichever state is
// current; null without a controller or a current state.
GoldManager* Gold() {
    auto* states = Core::State::AppStateController::I();
    return states && states->CurrentState() ? states->CurrentState()->GetManagerHolder().GetManager<GoldManager>()
                                            : nullptr;
}

}  // namespace

void DebugPanel::Start() {
    Refresh();
    if (Engine::GameObject* root = panel.Get()) root->SetActive(false);
}

void DebugPanel::Update() {
    if (Engine::Input::GetKeyDown(toggleKey)) Toggle();
}

void DebugPanel::Toggle() {
    if (Engine::GameObject* root = panel.Get()) root->SetActive(!root->activeSelf());
    Refresh();
}

bool DebugPanel::Shown() const {
    const Engine::GameObject* root = panel.Get();
    return root && root->activeSelf();
}

// unitIndex stays in range because only NextUnit moves it; shortening unitConfigs while the panel
// is in use would break that.
const Config::BaseUnitConfig* DebugPanel::ChosenUnit() const {
    if (unitConfigs.empty()) return nullptr;
    return unitConfigs[static_cast<std::size_t>(unitIndex)];
}

void DebugPanel::NextUnit(int step) {
    const int count = static_cast<int>(unitConfigs.size());
    if (count == 0) return;
    // C++ remainders keep the sign of the dividend, so count is added and the remainder taken
    // again. With 3 kinds, stepping -1 from index 0 gives -1, then 2, the last kind.
    unitIndex = ((unitIndex + step) % count + count) % count;
    Refresh();
}

void DebugPanel::SwitchTeam() {
    team = team == Torvane::Team::Team1 ? Torvane::Team::Team2 : Torvane::Team::Team1;
    Refresh();
}

Unit* DebugPanel::SpawnUnit() {
    Config::BaseUnitConfig* config = unitConfigs.empty() ? nullptr : unitConfigs[static_cast<std::size_t>(unitIndex)];
    CastlesPosProvider* places = CastlesPosProvider::I();
    if (!config || !places || !places->userCastlePos || !places->botCastlePos) {
        Engine::Debug::LogError("DebugPanel: no unit kind or no castle places; nothing is spawned");
        return nullptr;
    }
    auto* unit = dynamic_cast<Unit*>(config->Create(team));
    if (!unit) {
        Engine::Debug::LogError("DebugPanel: unit configuration \"{}\" makes no unit", config->assetName());
        return nullptr;
    }
    const bool user = team == Torvane::Team::Team1;
    const Engine::Vector3 own = (user ? places->userCastlePos : places->botCastlePos)->position();
    const Engine::Vector3 other = (user ? places->botCastlePos : places->userCastlePos)->position();
    // Normalizing makes the distance independent of how far apart the castles stand: with castles
    // at x = 0 and x = 40, Team1 units appear at x = 6 and Team2 units at x = 34.
    unit->transform().SetPosition(own + (other - own).normalized() * kSpawnDistance);
    unit->transform().SetEulerAngles({0.0f, user ? 0.0f : 180.0f, 0.0f});
    // Seated where it is put, as a building's producer seats its units.
    if (unit->agent) {
        unit->agent->Disable();
        unit->agent->Enable();
    }
    // Published last, so that subscribers receive a unit already placed, turned and seated.
    Core::EventsBus::EventBusController::I().Bus().Publish(Core::EventsBus::Events::UnitSpawnedEvent(*unit));
    return unit;
}

void DebugPanel::AddGold() {
    if (GoldManager* gold = Gold())
        gold->MakeGoldChange(kGold, Torvane::Team::Team1);
    else
        Engine::Debug::LogError("DebugPanel: no GoldManager in the battle's registry; no gold is added");
}

void DebugPanel::AddMana() {
    UserController* user = userController.Get();
    if (PlayerStats* stats = user ? user->PlayerStats() : nullptr)
        stats->ReturnMana(kMana);
    else
        Engine::Debug::LogError("DebugPanel: no user's PlayerStats; no mana is added");
}

int DebugPanel::KillAll() {
    int killed = 0;
    for (Unit* unit : Engine::World::FindObjectsOfType<Unit>(false)) {
        // Units already dead can still be found here; skipping them keeps them out of the count.
        if (!unit->Alive()) continue;
        unit->Kill(false);
        ++killed;
    }
    return killed;
}

void DebugPanel::ChangeSpeed(int step) {
    // Stops at the ends where NextUnit wraps round: from index 4 (4x) a step up stays at 4x.
    speedIndex = std::clamp(speedIndex + step, 0, kSpeedCount - 1);
    // Hiding the panel does not reset the scale, so the chosen speed stays in force.
    Engine::Time::SetTimeScale(kSpeeds[speedIndex]);
    Refresh();
}

void DebugPanel::Refresh() {
    if (Engine::Text* label = unitLabel.Get()) label->SetText(ChosenUnit() ? ChosenUnit()->assetName() : "-");
    if (Engine::Text* label = teamLabel.Get()) label->SetText(team == Torvane::Team::Team1 ? "Team1" : "Team2");
    if (Engine::Text* label = speedLabel.Get()) label->SetText(fmt::format("{}x", kSpeeds[speedIndex]));
}

}  // namespace Torvane::UI
