/*
 * Shared base of the spells: Awake loads the numbers for the spell's own type from the current
 * game configuration, and the helpers serve the derived casts. A cast tests ready first and calls
 * StartCooldown once it has gone through; the cooldown routine then sets ready again.
 */
#include "player/spell.h"

#include <string_view>

#include "audio/audio_manager.h"
#include "buildings/unit_manager.h"
#include "core/manager_lookup.h"
#include "data/base_game_config.h"
#include "data/i_game_context.h"
#include "data/spell_config_data.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/animation/particle_system.h"

namespace Torvane::Spells {

namespace {

// Used for log messages only; a value without a name prints as "?".
std::string_view TypeName(Data::SpellType type) {
    auto name = Engine::XmlSerializer::EnumName(type);
    return name ? *name : std::string_view("?");
}

}  // namespace

void Spell::Awake() {
    audioManager = Core::FindManager<AudioManager>(Core::GlobalRegistry());

    const IGameContext* context = IGameContext::Current();
    const Data::BaseGameConfig* config = context ? context->CurrentGameConfig() : nullptr;
    if (!config) {
        Engine::Debug::LogError("Spell '{}': no current game configuration; SpellsConfigsData has no {} numbers",
                                gameObject().name, TypeName(ownType));
        return;
    }
    for (const Data::SpellConfigData& record : *config->SpellsConfigsData) {
        // The first record of the type wins; later duplicates are not looked at. With no match the
        // fields keep the values they had.
        if (record.SpellType != ownType) continue;
        SetStats(record);
        return;
    }
    Engine::Debug::LogError("Spell '{}': SpellsConfigsData has no record of SpellType {}", gameObject().name,
                            TypeName(ownType));
}

void Spell::SetStats(const Data::SpellConfigData& config) {
    cooldown = config.Cooldown;
    damage = static_cast<float>(config.Damage);
    damageDelay = config.DamageDelay;
    duration = config.Duration;
    radius = config.Range;
    manaCost = config.ManaCost;
    spellType = config.SpellType;
}

void Spell::StartCooldown() {
    ready = false;
    // An older routine left running would set ready too early: with a 10 second cooldown restarted
    // after 4 seconds, it would end at 10 instead of 14.
    if (cooldownRoutine) StopCoroutine(cooldownRoutine);
    cooldownRoutine = StartCoroutine(CooldownRoutine());
    // A spell on an inactive object has no routine to wait in; it must not stay unusable.
    if (!cooldownRoutine) ready = true;
}

Engine::Routine Spell::CooldownRoutine() {
    co_await Engine::WaitForSeconds(cooldown);
    ready = true;
}

void Spell::Play(AudioName sound) {
    if (AudioManager* audio = audioManager.Get()) audio->Play(sound);
}

// Rewinds each effect, so a cast during the previous showing starts from the beginning again.
// Empty entries in the list are skipped.
void Spell::Replay(const std::vector<Engine::ParticleSystem*>& effects) {
    for (Engine::ParticleSystem* effect : effects) {
        if (!effect) continue;
        effect->gameObject().SetActive(true);
        effect->Clear(false);
        effect->SetTime(0.0f);
        effect->Play(false);
    }
}

// Looks the manager up on first use and again whenever the kept reference is empty, so a failed
// search is retried on the next call. The result can be null, and callers must check it.
UnitManager* Spell::Units() {
    if (UnitManager* manager = unitManager.Get()) return manager;
    unitManager = Core::FindManager<UnitManager>(Core::StateRegistry(), "Spell '{}': the match has no UnitManager",
                                                 gameObject().name);
    return unitManager.Get();
}

// Turns the side to be hurt into the side whose enemies are asked for: Team1 gives Team2, and any
// other value gives Team1.
Torvane::Team Spell::AskingSide(Torvane::Team affected) {
    return affected == Torvane::Team::Team1 ? Torvane::Team::Team2 : Torvane::Team::Team1;
}

}  // namespace Torvane::Spells
