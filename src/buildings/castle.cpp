/*
 * A castle looks for a target, shoots projectiles at it and takes damage until it falls. Update
 * drives the fight: it runs the search routine while there is no target and stops it once there is
 * one. Attack notes which target each projectile was meant for, and OnProjectileHit uses that note
 * to deal the damage on arrival. The Team1 castle also runs the income timer for the battle. Init
 * must come first, with the object already on its side's layer, because side, enemy mask and
 * facing are taken from it.
 */
#include "buildings/castle.h"

#include <algorithm>
#include <cmath>

#include "audio/audio_manager.h"
#include "buildings/building_stats.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/building_earn_money_event.h"
#include "core/events_bus/events/castle_destroyed_event.h"
#include "core/manager_lookup.h"
#include "data/base_castle_config.h"
#include "data/game_set.h"
#include "data/i_game_context.h"
#include "data/player_game_set.h"
#include "data/projectile_config.h"
#include "data/warleader.h"
#include "engine/physics/collider.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "units/projectile.h"

namespace Torvane {

namespace {

// Only the starting capacity; the list grows if more shots are in the air.
constexpr std::size_t kExpectedShotsInFlight = 4;

Core::EventsBus::Interfaces::IEventBus& Bus() { return Core::EventsBus::EventBusController::I().Bus(); }

std::shared_ptr<Warleaders::Warleader> SideWarleader(bool user) {
    const IGameContext* context = IGameContext::Current();
    if (!context) return nullptr;
    const auto& set = user ? context->GameSet().userGameSet : context->GameSet().botGameSet;
    return set ? set->Warleader() : nullptr;
}

}  // namespace

float Castle::MaxHp() const { return stats ? static_cast<float>(stats->MaxHp()) : 0.0f; }

float Castle::HP() const { return stats ? static_cast<float>(stats->Hp()) : 0.0f; }

void Castle::Init(const CastleConfig& config, const Warleaders::WarleaderStats& statsOfSide) {
    castleConfig = &config;
    warleaderStats = statsOfSide;
    if (stats) {
        stats->Init(warleaderStats.CastleHP);
    } else {
        Engine::Debug::LogError("Castle \"{}\": the template sets no stats; the castle has no hit points", name());
    }
    const int layer = gameObject().layer();
    const bool user = layer == static_cast<int>(Torvane::Team::Team1);
    if (layer == static_cast<int>(Torvane::Team::Team2)) transform().SetEulerAngles({0, 180, 0});
    audioManager = Core::FindManager<AudioManager>(Core::GlobalRegistry());
    team = static_cast<Torvane::Team>(layer);
    warleader = SideWarleader(user);
    enemyLayer = Engine::LayerMask::GetMask(user ? "Team2" : "Team1");
    targetsCache.reserve(kExpectedShotsInFlight);

    // Only the Team1 castle runs the timer. Its event reaches the BuildingIncome of both sides, so
    // a second timer would pay everyone twice.
    if (user) {
        // The side's warleader decides the period when there is one; the stats passed in are the
        // fallback.
        const int period = warleader ? warleader->WarleadersStats().MoneyGainSpeed : warleaderStats.MoneyGainSpeed;
        // A tick that is due at once would start over at once, for ever, inside one frame.
        StopCoroutine(incomeRoutine);
        if (period > 0) {
            incomeRoutine = StartCoroutine(Income(static_cast<float>(period)));
        } else {
            Engine::Debug::LogError("Castle \"{}\": WarleaderStats.MoneyGainSpeed is {}; the castle pays no income",
                                    name(), period);
        }
    } else if (shadowObject) {
        Engine::Transform& shadow = shadowObject->transform();
        shadow.SetEulerAngles({0, 180, 0});
        const Engine::Vector3 p = shadow.localPosition();
        // Turns the offset half way round the y axis: (2, 0, 1) becomes (-2, 0, -1). For a shadow
        // parented to the castle this cancels the castle's own half turn, so the shadow falls on
        // the same side as for Team1.
        shadow.SetLocalPosition({-p.x, p.y, -p.z});
    }
    for (Engine::MeshRenderer* renderer : meshRenderers)
        if (renderer) renderer->material().name = config.Material();
}

void Castle::Build() { OnReady.Invoke(); }

// A target is kept while it is alive and in range, even during a reload. Once it fails either test
// it is dropped, the next frame starts a search, and the first new pick comes after
// targetUpdateDelay.
void Castle::Update() {
    if (paused) return;
    if (!isStanding) {
        StopTargetSearch();
        return;
    }
    IDamageable* target = currentTarget.Get();
    if (!target) {
        currentTarget.Reset();
        StartTargetSearch();
        return;
    }
    StopTargetSearch();
    if (target->Alive()) {
        const float distance = Engine::Vector3::Distance(transform().position(), target->ViewTransform().position());
        if (distance <= static_cast<float>(warleaderStats.CastleAttackDistance)) {
            if (readyToAttack && canAttack) {
                Attack(*target);
                // Cleared even when Attack launched nothing, so a castle without a
                // projectileConfig logs its error once per reload, not every frame.
                readyToAttack = false;
                // Negative or non-numbers would be rejected by the delay (or undefined as an int).
                const float seconds = std::isfinite(warleaderStats.CastleAttackSpeed)
                                          ? std::max(warleaderStats.CastleAttackSpeed, 0.0f)
                                          : 0.0f;
                // Converted to whole milliseconds, dropping any fraction: 1.5 s gives 1500, while
                // -2 or NaN gives 0.
                StartTask(Reload(static_cast<int>(seconds * 1000.0f)));
            }
            return;
        }
    }
    currentTarget.Reset();
}

void Castle::StartTargetSearch() {
    // Update calls this every frame without a target; starting anew each time would pile up
    // routines.
    if (Searching()) return;
    updateTargetRoutine = StartCoroutine(UpdateTarget());
}

void Castle::StopTargetSearch() {
    if (!Searching()) return;
    StopCoroutine(updateTargetRoutine);
    updateTargetRoutine = {};
}

Engine::Routine Castle::UpdateTarget() {
    while (true) {
        // Waiting comes before the pause check, so a paused search still yields on each pass
        // instead of spinning inside one frame.
        co_await Engine::WaitForSeconds(targetUpdateDelay);
        if (paused) continue;
        currentTarget = targetProvider.GetTarget(enemyLayer, transform().position(),
                                                 static_cast<float>(warleaderStats.CastleAttackDistance), false);
    }
}

void Castle::Attack(IDamageable& target) {
    if (!projectileConfig) {
        Engine::Debug::LogError("Castle \"{}\": the template sets no projectileConfig; the castle cannot shoot",
                                name());
        return;
    }
    auto* projectile = projectileConfig->CreateAs<Projectiles::Projectile>();
    if (!projectile) return;
    bool known = false;
    for (auto& entry : targetsCache) {
        // A pooled projectile that never arrived comes back as a new shot.
        if (entry.first == projectile) {
            entry.second = &target;
            known = true;
        }
    }
    // Recorded before Launch, so the hit callback finds its entry however soon it comes.
    if (!known) targetsCache.emplace_back(projectile, &target);
    const Engine::Transform& from = launchPoint ? *launchPoint : transform();
    projectile->Launch(from.position(), team, target.ViewTransform().gameObject(),
                       Projectiles::Projectile::ReachCallback(this, &Castle::OnProjectileHit));
}

void Castle::OnProjectileHit(Projectiles::Projectile& projectile) {
    IDamageable* victim = nullptr;
    bool found = false;
    for (std::size_t i = 0; i < targetsCache.size(); ++i) {
        if (targetsCache[i].first != &projectile) continue;
        victim = targetsCache[i].second.Get();
        // The last entry fills the gap, since order does not matter: removing A from A, B, C
        // leaves C, B.
        if (i + 1 != targetsCache.size()) targetsCache[i] = targetsCache.back();
        targetsCache.pop_back();
        found = true;
        break;
    }
    // A projectile with no entry makes no sound and does no damage. One whose target is gone still
    // plays the sound, as its entry was found.
    if (!found) return;
    if (AudioManager* audio = audioManager.Get()) audio->Play(AudioName::CastleShoot);
    // A target whose object was destroyed meanwhile has nothing left to hit.
    if (!victim) return;
    projectile.transform().SetParent(&victim->ViewTransform(), true);
    victim->TakeDamage(static_cast<float>(warleaderStats.CastleDamage));
}

Engine::Task Castle::Reload(int milliseconds) {
    co_await Engine::Tasks::Delay(milliseconds);
    readyToAttack = true;
}

Engine::Routine Castle::Income(float period) {
    while (true) {
        // Each round starts from the full period and any overshoot is dropped: with a period of 1
        // s and frames of 0.3 s, the tick comes at 1.2 s and the next count starts there. Paused
        // frames do not count.
        float timer = period;
        while (timer > 0.0f) {
            co_await Engine::NextFrame();
            if (!paused) timer -= Engine::Time::deltaTime();
        }
        Bus().Publish(BuildingEarnMoneyEvent());
    }
}

void Castle::TakeDamage(float damage) {
    if (!isStanding) return;
    if (!stats) return;
    stats->TakeDamage(damage);
    if (stats->Hp() > 0) return;
    // Cleared before the event is published, so a handler that damages the castle again returns at
    // once and the fall is announced only once.
    isStanding = false;
    Bus().Publish(Core::EventsBus::Events::CastleDestroyedEvent(*this));
    Destroy();
}

// Can be entered without TakeDamage, so it clears isStanding itself to end the fighting; that path
// publishes no CastleDestroyedEvent. The sinking flag lets the fall start only once.
void Castle::Destroy() {
    isStanding = false;
    if (sinking) return;
    sinking = true;
    if (collider) collider->SetEnabled(false);
    if (obstacle) obstacle->SetEnabled(false);
    if (gameObject().activeInHierarchy()) StartCoroutine(Sink());
}

// Moves down one unit per second for about kSinkSeconds, running over by less than one frame. The
// object itself is not destroyed here.
Engine::Routine Castle::Sink() {
    float elapsed = 0.0f;
    while (elapsed < kSinkSeconds) {
        const float dt = Engine::Time::deltaTime();
        Engine::Transform& t = transform();
        t.SetPosition(t.position() + Engine::Vector3::down() * dt);
        elapsed += dt;
        co_await Engine::NextFrame();
    }
}

}  // namespace Torvane
