// The economy during a battle: mana refill and the mana bar every frame, and an income
// tick that pays every standing building and floats a "+gold" label over each. After
// warm-up (labels pooled, label texts sized) a frame must not touch the heap.
#include <vector>

#include <benchmark/benchmark.h>

#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/user_gold_changed_event.h"
#include "core/pool.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/core/world.h"
#include "player/gold_anim.h"
#include "player/gold_manager.h"
#include "player/mana_bar.h"
#include "player/player_controller.h"
#include "player/player_stats.h"
#include "data/warleader_stats.h"
#include "support/frame_allocations.h"

namespace {

using namespace Torvane;

constexpr float kDt = 1.0f / 60.0f;
// At 1/60 s per frame, 60 frames make one income tick per simulated second.
constexpr int kFramesPerTick = 60;

struct GoldListener {
    int last = 0;
    void OnGold(const Core::EventsBus::Events::UserGoldChangedEvent& e) { last = e.CurrentUserGold; }
};

// The label's Text sits on the same object as its GoldAnim and is wired up here, so a spawned
// label needs no lookup to find the text it drives.
Engine::Prefab GoldAnimPrefab() {
    return Engine::Prefab("GoldAnim", [](Engine::GameObject& root) {
        auto& anim = root.AddComponent<GoldAnim>();
        anim.text = &root.AddComponent<Engine::Text>();
    });
}

// Each run builds its own scene, because the world, the pool and the event bus are shared by the
// whole process and would otherwise carry objects and subscriptions over from the previous
// building count.
void BM_EconomyFrames(benchmark::State& state) {
    Engine::Debug::SetEcho(false);
    Engine::Engine::Reset();
    Core::Pool::I().Clear();
    Core::EventsBus::EventBusController::I().Clear();
    const int buildings = static_cast<int>(state.range(0));

    GoldManager& gold = Engine::World::CreateGameObject("GoldManager").AddComponent<GoldManager>();
    gold.goldAnimTemplate = GoldAnimPrefab();
    gold.goldText = &Engine::World::CreateGameObject("GoldLabel").AddComponent<Engine::Text>();
    // The bus is given this local's address, so the subscription has to be cleared before the
    // function returns.
    GoldListener listener;
    Core::EventsBus::EventBusController::I().Bus().Subscribe<Core::EventsBus::Events::UserGoldChangedEvent>(
        Engine::Delegate(&listener, &GoldListener::OnGold));

    Engine::GameObject& side = Engine::World::CreateGameObject("UserController");
    PlayerStats& stats = side.AddComponent<PlayerStats>();
    Warleaders::WarleaderStats warleader;
    warleader.StartMana = 100;
    warleader.ManaRestore = 2.0f;
    stats.Init(warleader);
    side.AddComponent<PlayerController>().playerStats = &stats;
    Engine::GameObject& barObject = Engine::World::CreateGameObject("ManaBar");
    ManaBar& bar = barObject.AddComponent<ManaBar>();
    bar.progressBar = &barObject.AddComponent<Engine::Image>();
    bar.playerController = side.GetComponent<PlayerController>();

    // The world owns the buildings. These pointers stay usable only until the engine is reset at
    // the end.
    std::vector<Engine::Transform*> sites;
    for (int i = 0; i < buildings; ++i) {
        Engine::Transform& site = Engine::World::CreateGameObject("Building").transform();
        site.SetPosition({static_cast<float>(i), 0.0f, 0.0f});
        sites.push_back(&site);
    }

    int frame = 0;
    auto runFrame = [&] {
        // The post-increment makes frame 0 a paying frame. Warm-up covers frames 0 to 179 and pays
        // at 0, 60 and 120, so the first frame after it, number 180, pays again. With 100
        // buildings such a frame makes 100 gold changes and starts 100 labels at once, while the
        // 59 frames after it only run the engine.
        if (frame++ % kFramesPerTick == 0) {
            for (Engine::Transform* site : sites) {
                gold.MakeGoldChange(15, Team::Team1);
                gold.InitGoldAnim(15, *site);
            }
            stats.mana = 10.0f;  // keep the refill running
        }
        Engine::Engine::Frame(kDt);
    };
    for (int i = 0; i < 3 * kFramesPerTick; ++i) runFrame();  // warm-up: labels created and pooled

    Bench::MeasureFrames(state, runFrame);
    benchmark::DoNotOptimize(listener.last);
    // Tear down while the locals still exist: clearing the bus drops its reference to the listener
    // before the listener goes out of scope.
    Engine::Engine::Reset();
    Core::Pool::I().Clear();
    Core::EventsBus::EventBusController::I().Clear();
}
BENCHMARK(BM_EconomyFrames)->Arg(10)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
