/*
 * Plays a list of waves as one coroutine. Init supplies the list and StartWaves launches Schedule,
 * which counts down each delay, has SpawnWave hand the units to their spawn points, and reports
 * progress on the event bus. The spawn points used are remembered, so the final announcement can
 * wait until they have emptied. Pausing only stops the clocks: the coroutine still wakes each
 * frame.
 */
#include "match/waves_controller.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/last_wave_spawned_event.h"
#include "core/events_bus/events/wave_spawned_event.h"
#include "data/base_unit_config.h"
#include "data/unit_type.h"
#include "engine/debug.h"
#include "engine/time.h"
#include "engine/xml_serializer.h"
#include "match/game_context.h"
#include "units/spawn_point.h"

namespace Torvane {

using Core::EventsBus::EventBusController;
using Core::EventsBus::Events::LastWaveSpawnedEvent;
using Core::EventsBus::Events::WaveSpawnedEvent;

namespace {

// Falls back to the number for a value without an enum name, so the log line still identifies it.
std::string TypeName(Data::UnitType type) {
    if (auto name = Engine::XmlSerializer::EnumName(type)) return std::string(*name);
    return std::to_string(static_cast<int>(type));
}

Config::BaseUnitConfig* UnitConfigOf(Data::UnitType type) {
    const GameContext* context = GameContext::I();
    if (!context) return nullptr;
    for (Config::BaseUnitConfig* config : context->UnitsConfig())
        if (config && config->UnitType() == type) return config;
    return nullptr;
}

}  // namespace

void WavesController::StartWaves() {
    if (gameIsRunning) {
        Engine::Debug::Log("WavesController '{}': the waves have started already", name());
        return;
    }
    // Not cleared again in this class, so an instance runs its schedule once.
    gameIsRunning = true;
    StartCoroutine(Schedule());
}

Engine::Routine WavesController::Schedule() {
    for (std::size_t i = 0; i < wavesEvents.size(); ++i) {
        currentWaveTimer = 0.0f;
        currentWaveDelay = wavesEvents[i].Delay;
        // A delay of 0 skips the loop, so with delays 5 and 0 the second wave spawns in the same
        // frame as the first. After the last wave the timer is left at its end value.
        while (currentWaveTimer < currentWaveDelay) {
            if (!paused) currentWaveTimer += Engine::Time::deltaTime();
            co_await Engine::NextFrame();
        }
        SpawnWave(wavesEvents[i]);
        // Counted before publishing, so listeners that ask for the count already see this wave
        // included.
        ++currentWaveCount;
        EventBusController::I().Bus().Publish(WaveSpawnedEvent(wavesEvents[i]));
    }
    // The last wave's units leave their spawn point one by one: announcing before the last has
    // left would let the level be won while enemies are still to come.
    float remaining = kLastWaveAnnouncementDelay;
    // Both conditions must hold: if the last units need three seconds to leave, the announcement
    // comes after three seconds, not one.
    for (;;) {
        if (!paused) remaining -= Engine::Time::deltaTime();
        if (remaining <= 0.0f && !UnitsPending()) break;
        co_await Engine::NextFrame();
    }
    lastWaveAnnounced = true;
    EventBusController::I().Bus().Publish(LastWaveSpawnedEvent());
}

// Grouping gives each spawn point type a single SpawnUnit call per wave. Two A at X, one B at Y
// and one A at X become X: A, A, A and Y: B.
void WavesController::SpawnWave(const Data::WaveEventData& wave) {
    // By spawn point type, in the order the types first appear.
    std::vector<std::pair<Data::SpawnPointType, std::vector<Config::BaseUnitConfig*>>> byType;
    for (const Data::UnitSpawnData& spawn : wave.UnitsSpawnData) {
        Config::BaseUnitConfig* config = UnitConfigOf(spawn.UnitType);
        if (!config) {
            Engine::Debug::LogError("WavesController '{}': no unit configuration of type {}; its {} units are left out",
                                    name(), TypeName(spawn.UnitType), spawn.Amount);
            continue;
        }
        auto group = std::find_if(byType.begin(), byType.end(),
                                  [&spawn](const auto& entry) { return entry.first == spawn.SpawnPointType; });
        if (group == byType.end()) group = byType.insert(byType.end(), {spawn.SpawnPointType, {}});
        // A negative amount counts as none; cast directly to size_t it would become a huge count.
        group->second.insert(group->second.end(), static_cast<std::size_t>(std::max(spawn.Amount, 0)), config);
    }
    for (const auto& [type, configs] : byType) {
        SpawnPoint* point = nullptr;
        for (const Engine::Ref<SpawnPoint>& candidate : spawnPoints)
            if (SpawnPoint* p = candidate.Get(); p && p->spawnPointType == type) {
                point = p;
                break;
            }
        if (!point) {
            Engine::Debug::LogError("WavesController '{}': no spawn point of type {} in spawnPoints; {} units are "
                                    "not spawned",
                                    name(), static_cast<int>(type), configs.size());
            continue;
        }
        point->SpawnUnit(configs, Torvane::Team::Team2);
        // Kept across waves and without duplicates, so units still queued from an earlier wave
        // count as pending too.
        if (std::find(usedSpawnPoints.begin(), usedSpawnPoints.end(), Engine::Ref<SpawnPoint>(point)) ==
            usedSpawnPoints.end())
            usedSpawnPoints.emplace_back(point);
    }
}

bool WavesController::UnitsPending() const {
    for (const Engine::Ref<SpawnPoint>& point : usedSpawnPoints)
        if (const SpawnPoint* p = point.Get(); p && p->PendingUnits() > 0) return true;
    return false;
}

}  // namespace Torvane
