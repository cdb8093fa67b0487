// The battle HUD during a duel: the spell panel with three spells whose tint follows the
// user's mana (swinging around the costs so every tint flips), one button recharging after
// a cast every second, and the duel clock counting down into its red last seconds. After
// warm-up a frame must not touch the heap.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "content/prefabs/battle_hud_prefab.h"
#include "core/events_bus/event_bus_controller.h"
#include "data/events/spell_casted_event.h"
#include "core/pool.h"
#include "core/state/app_state.h"
#include "core/state/app_state_controller.h"
#include "data/spell_asset.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "match/duel_timer_controller.h"
#include "player/player_stats.h"
#include "player/spell.h"
#include "player/spells_holder.h"
#include "player/user_controller.h"
#include "support/bench_game.h"
#include "support/frame_allocations.h"
#include "ui/game_timer_label.h"
#include "core/popup_manager.h"
#include "ui/spells_panel.h"

namespace {

using namespace Torvane;

constexpr float kDt = 1.0f / 60.0f;

// TryCast reports success and does nothing else. The bench announces casts by publishing the event
// itself, so only the interface's response is measured.
class BenchSpell : public Spells::Spell {
public:
    explicit BenchSpell(Data::SpellType type) : Spells::Spell(type) {}
    bool TryCast(Engine::Vector3, Torvane::Team) override { return true; }
};

void BM_BattleHudFrames(benchmark::State& state) {
    Engine::Debug::SetEcho(false);
    Bench::ResetGame();
    Bench::EnterState("BattleState");

    Engine::GameObject& holderObject = Engine::World::CreateGameObject("SpellsHolder");
    std::vector<BenchSpell*> spells;
    for (auto type : {Data::SpellType::Arrows, Data::SpellType::Lightninging, Data::SpellType::Defense}) {
        Engine::GameObject& spellObject = Engine::World::CreateGameObject("Spell");
        spellObject.transform().SetParent(&holderObject.transform(), false);
        BenchSpell& spell = spellObject.AddComponent<BenchSpell>(type);
        // The list still has its old size here, so the three costs come out as 10, 20 and 30.
        spell.manaCost = 10 * static_cast<int>(spells.size() + 1);
        // Shorter than the 60 frames between casts: 0.8 seconds is 48 frames, which leaves 12
        // frames of rest before the next cast.
        spell.cooldown = 0.8f;
        spells.push_back(&spell);
    }
    // Added last, when the three spells already hang beneath the object with their costs and
    // cooldowns set.
    holderObject.AddComponent<SpellsHolder>();
    // Sized once and never grown, because the panel is handed the addresses of its elements. The
    // vector has to stay alive for as long as the panel does.
    std::vector<SpellAsset> assets(3);
    for (std::size_t i = 0; i < assets.size(); ++i) {
        assets[i].Icon = "SpellVolley";
        assets[i].Race = Race::Kingdom;
        // Assets and spells are paired by index, so both lists must keep the same order and
        // length.
        assets[i].SpellType = spells[i]->SpellType();
    }
    // The sprites are registered before the HUD is built and the panel is given its spells.
    Content::BattleHudPrefab::RegisterSpellSprites(assets);

    Engine::GameObject& userObject = Engine::World::CreateGameObject("User");
    PlayerStats& stats = userObject.AddComponent<PlayerStats>();
    UserController& user = userObject.AddComponent<UserController>();
    user.playerStats = &stats;

    Engine::GameObject& hud = Engine::World::Instantiate(
        Engine::Prefab("Hud", [](Engine::GameObject& root) { Content::BattleHudPrefab::BuildHud(root, true); }));
    auto* panel = hud.GetComponentInChildren<UI::SpellsPanel>();
    panel->Init({&assets[0], &assets[1], &assets[2]}, &user);
    auto& clock = Engine::World::CreateGameObject("DuelTimer").AddComponent<DuelTimerController>();
    clock.matchTimer = 1.0e6f;
    clock.gameTimerLabel = hud.GetComponent<UI::PopupManager>()->GetPopup<UI::GameTimerLabel>();
    clock.StartTimer();

    int frame = 0;
    auto& bus = Core::EventsBus::EventBusController::I().Bus();
    // Inputs change first and the frame runs after them, so each frame sees fresh mana. The
    // counter is shared by warm-up and measurement, so the rhythm continues across the two.
    auto runFrame = [&] {
        // 5 is below the cheapest cost of 10 and 35 is above the dearest of 30, so all three
        // spells change between affordable and not on every frame.
        stats.mana = (frame % 2 == 0) ? 5.0f : 35.0f;  // every tint flips
        // Only the first spell is ever cast, on frames 0, 60, 120 and so on. The other two buttons
        // show tint changes alone.
        if (frame % 60 == 0) bus.Publish(Core::EventsBus::Events::SpellCastedEvent(spells[0]->SpellType(), *spells[0]));
        if (frame % 600 == 0) clock.matchTimer = 12.0f;  // through the red seconds and on below zero
        ++frame;
        Engine::Engine::Frame(kDt);
    };
    // Two seconds cover both mana levels, two casts and one setting of the clock before counting
    // starts.
    for (int i = 0; i < 120; ++i) runFrame();

    Bench::MeasureFrames(state, runFrame);
    // The game is torn down while the assets the panel points to still exist.
    Bench::ResetGame();
}
BENCHMARK(BM_BattleHudFrames);

}  // namespace

BENCHMARK_MAIN();
