/*
 * Keeps one record per unit inside a trigger area, with a bit mask of the modifiers put on it and
 * a count of its colliders inside. Enter events build the record and add modifiers, exit events
 * undo what the mask says, and a coroutine begun in Start does the same for the units left when
 * the time is up, then destroys the object. Mask bits are indexes into statModifiers, so that list
 * may only grow while units are inside.
 */
#include "projectiles/area_affector.h"

#include <algorithm>
#include <stdexcept>

#include "core/i_game_pause_state.h"
#include "engine/physics/collider.h"
#include "engine/core/game_object.h"
#include "engine/animation/particle_system.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "units/i_affectable.h"
#include "units/unit_stats.h"

namespace Torvane::Affectors {

// The removal clock copies the duration when it begins, so a later call changes the particles but
// not the area's end.
void AreaAffector::SetDuration(float seconds) {
    duration = seconds;
    UpdateEffectDuration();
}

void AreaAffector::SetStatModifier(const StatModifier& statModifier) {
    // A modifier needs its own bit in the 64-bit mask: indexes 0 to 63 fit, and a shift by 64
    // would be undefined.
    if (statModifiers.size() >= kMaxModifiers)
        throw std::invalid_argument("AreaAffector::SetStatModifier: statModifier beyond the area's limit of 64");
    statModifiers.push_back(statModifier);
}

void AreaAffector::UpdateEffectDuration() {
    for (Engine::ParticleSystem* effect : effects)
        if (effect) effect->SetStartLifetime(duration);
}

bool AreaAffector::TakesModifier(IAffectable& affectable, const StatModifier& modifier) {
    auto* stats = dynamic_cast<UnitStats*>(&affectable);
    if (!stats) return true;
    return stats->FindStat(modifier.statType) != nullptr && stats->ModifierCount(modifier.statType) == 0;
}

void AreaAffector::RemoveAllModifiers() {
    // The list is emptied so that the exits reported while the area's object goes away take
    // nothing off a second time.
    std::vector<Affected> leaving;
    leaving.swap(affectables);
    for (Affected& entry : leaving) {
        IAffectable* target = entry.target.Get();
        if (!target) continue;
        for (std::size_t i = 0; i < statModifiers.size(); ++i)
            if (entry.applied & (std::uint64_t{1} << i)) target->RemoveStatModifier(statModifiers[i]);
    }
}

// Units destroyed inside can leave dead entries in the list, so its size could be too high.
std::size_t AreaAffector::AffectedCount() const {
    return static_cast<std::size_t>(
        std::count_if(affectables.begin(), affectables.end(), [](const Affected& a) { return a.target.IsAlive(); }));
}

bool AreaAffector::IsAffecting(const IAffectable& affectable) const {
    return std::any_of(affectables.begin(), affectables.end(),
                       [&](const Affected& a) { return a.target.Get() == &affectable; });
}

void AreaAffector::Awake() { gameController = Core::IGamePauseState::Current(); }

void AreaAffector::Start() { StartCoroutine(RemoveAfterDuration()); }

// Enter and exit both filter through here, so TargetTeam has to stay the same while units are
// inside, or their exits go unnoticed.
IAffectable* AreaAffector::AffectableOf(Engine::Collider& other) const {
    IAffectable* affectable = other.gameObject().GetComponent<IAffectable>();
    if (!affectable || affectable->Team() != TargetTeam) return nullptr;
    return affectable;
}

void AreaAffector::OnTriggerEnter(Engine::Collider& other) {
    IAffectable* affectable = AffectableOf(other);
    if (!affectable) return;
    auto it = std::find_if(affectables.begin(), affectables.end(),
                           [&](const Affected& a) { return a.target.Get() == affectable; });
    if (it != affectables.end()) {
        ++it->contacts;  // another collider of a unit already inside
        return;
    }
    Affected entry{Engine::Ref<IAffectable>(affectable), 0, 1};
    for (std::size_t i = 0; i < statModifiers.size(); ++i) {
        if (!TakesModifier(*affectable, statModifiers[i])) continue;
        affectable->AddStatModifier(statModifiers[i]);
        entry.applied |= std::uint64_t{1} << i;
    }
    // Recorded even with an empty mask, so that contacts and AffectedCount still cover the unit.
    affectables.push_back(entry);
}

void AreaAffector::OnTriggerExit(Engine::Collider& other) {
    IAffectable* affectable = AffectableOf(other);
    if (!affectable) return;
    auto it = std::find_if(affectables.begin(), affectables.end(),
                           [&](const Affected& a) { return a.target.Get() == affectable; });
    // A unit with two colliders inside has contacts 2; the first exit leaves 1 and keeps the
    // modifiers, the second reaches 0 and removes them.
    if (it == affectables.end() || --it->contacts > 0) return;
    // Copied out because erase invalidates the iterator.
    const std::uint64_t applied = it->applied;
    affectables.erase(it);
    for (std::size_t i = 0; i < statModifiers.size(); ++i)
        if (applied & (std::uint64_t{1} << i)) affectable->RemoveStatModifier(statModifiers[i]);
}

bool AreaAffector::MatchPaused() const {
    const Core::IGamePauseState* controller = gameController.Get();
    return controller && controller->GamePaused();
}

Engine::Routine AreaAffector::WaitGameSeconds(float seconds) {
    // Counted in double so that a tick due at 0.5 s is not a frame late from rounding.
    // At least one frame, so that a zero delay cannot spin a loop within one frame.
    double left = seconds;
    // With 0.25 s frames, a wait of 0.5 s ends after the second unpaused frame; a paused frame in
    // between adds one more.
    do {
        co_await Engine::NextFrame();
        if (!MatchPaused()) left -= Engine::Time::deltaTime();
    } while (left > 1e-5);
}

Engine::Routine AreaAffector::RemoveAfterDuration() {
    co_await WaitGameSeconds(duration);
    RemoveAllModifiers();
    Engine::World::Destroy(gameObject());
}

}  // namespace Torvane::Affectors
