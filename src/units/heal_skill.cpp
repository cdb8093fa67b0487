/*
 * One call to Execute restarts the particles and then adds healHP to the Health stat of each
 * listed target. The list and the amount stay until they are set again, so the owner supplies both
 * beforehand.
 */
#include "units/heal_skill.h"

#include "engine/animation/particle_system.h"
#include "units/i_affectable.h"

namespace Torvane::Skills {

void HealSkill::SetTargets(const std::vector<IDamageable*>& list) {
    // Keeps the capacity: the healer hands a fresh list every few seconds.
    targets.clear();
    for (IDamageable* each : list)
        if (each) targets.emplace_back(each);
}

void HealSkill::Execute() {
    for (Engine::ParticleSystem* effect : effects) {
        if (!effect) continue;
        effect->SetTime(0.0f);
        effect->Play();
    }
    // The list holds references rather than raw pointers, so a target that has gone since
    // SetTargets is skipped, as is one that has no stats to change.
    for (const Engine::Ref<IDamageable>& each : targets) {
        IDamageable* friendUnit = each.Get();
        if (!friendUnit) continue;
        if (IAffectable* affectable = friendUnit->Affectable()) affectable->AddStatValue(Data::StatType::Health, healHP);
    }
}

}  // namespace Torvane::Skills
