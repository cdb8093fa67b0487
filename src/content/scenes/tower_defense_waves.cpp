/*
 * Turns a table of waves into units on the field by a clock of its own. StartWaves rewinds the
 * clock and the position in the table; each Update adds the frame's game time and passes every
 * unit now due to Send, which creates, places and announces it. When the table is used up, one
 * closing event goes out and the updates stop working.
 */
#include "content/scenes/tower_defense_waves.h"

#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/last_wave_spawned_event.h"
#include "core/events_bus/events/unit_spawned_event.h"
#include "data/base_unit_config.h"
#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "match/game_assets.h"
#include "units/agent.h"
#include "units/unit.h"

namespace Torvane::Content {

void TowerDefenseWaves::StartWaves() {
    running = true;
    clock = 0.0f;
    nextWave = 0;
    sentOfWave = 0;
}

void TowerDefenseWaves::Update() {
    if (!running || paused || finished) return;
    clock += Engine::Time::deltaTime();
    // A loop rather than a single check, so a long frame can send several overdue units; it
    // returns at the first one not yet due.
    while (nextWave < waves.size()) {
        const TowerDefenseWave& wave = waves[nextWave];
        // Times are counted from the wave's start, not from the previous unit, so delays do not
        // add up. With start 35 and spacing 1.5, the third unit is due at 35 + 1.5 * 2 = 38
        // seconds.
        if (clock < wave.start + wave.spacing * static_cast<float>(sentOfWave)) return;
        if (sentOfWave == 0) ++wavesStarted;
        Send(wave, sentOfWave);
        if (++sentOfWave < wave.count) continue;
        sentOfWave = 0;
        ++nextWave;
    }
    // Set before publishing, so listeners already see Finished() as true. An empty table gets here
    // in the first running update.
    finished = true;
    Core::EventsBus::EventBusController::I().Bus().Publish(Core::EventsBus::Events::LastWaveSpawnedEvent());
}

void TowerDefenseWaves::Send(const TowerDefenseWave& wave, int index) {
    auto* config = GameAssets::I().Find<Config::BaseUnitConfig>(wave.unit);
    Unit* unit = config ? dynamic_cast<Unit*>(config->Create(Torvane::Team::Team2)) : nullptr;
    if (!unit) {
        Engine::Debug::LogError("TowerDefenseWaves: unit asset \"{}\" makes no unit; one of the wave is missing",
                                wave.unit);
        // The caller still counts this place as used, so the wave keeps its timing, but unitsSent
        // does not grow.
        return;
    }
    ++unitsSent;
    // Across the field in turn: the middle, then right and left of it.
    const float offset = static_cast<float>((index + 1) / 2) * (index % 2 ? 1.0f : -1.0f) * spread / 2.0f;
    // With a spread of 3, indexes 0 to 4 stand at x offsets 0, 1.5, -1.5, 3 and -3.
    unit->transform().SetPosition(spawnPosition + Engine::Vector3{offset, 0.0f, 0.0f});
    unit->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    // The factory woke the unit where its last life stood; its body joins the crowd here.
    if (unit->agent) {
        unit->agent->Disable();
        unit->agent->Enable();
    }
    // Published last, so listeners find the unit at its final place and heading.
    Core::EventsBus::EventBusController::I().Bus().Publish(Core::EventsBus::Events::UnitSpawnedEvent(*unit));
}

}  // namespace Torvane::Content
