/*
 * TryCast launches a projectile and returns; the damage is dealt later, when the projectile calls
 * OnMeteorHit. The checks come before the sound and the cooldown, so a refused cast leaves the
 * spell ready.
 */
#include "player/meteor_spell.h"

#include "engine/core/debug.h"
#include "engine/core/delegate.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "projectiles/meteor_projectile.h"
#include "units/i_damageable.h"
#include "buildings/unit_manager.h"

namespace Torvane::Spells {

bool MeteorSpell::TryCast(Engine::Vector3 targetPoint, Torvane::Team affectTeam) {
    if (!ready) return false;
    if (!meteorConfig) {
        Engine::Debug::LogError("MeteorSpell '{}': meteorConfig is not set; nothing is cast", gameObject().name);
        return false;
    }
    auto* meteor = meteorConfig->CreateAs<Projectiles::MeteorProjectile>();
    if (!meteor) {
        Engine::Debug::LogError("MeteorSpell '{}': meteorConfig '{}' made no MeteorProjectile; nothing is cast",
                                gameObject().name, meteorConfig->assetName());
        return false;
    }
    Play(AudioName::MeteorSound);
    meteor->Launch(targetPoint + startOffset, affectTeam, targetPoint,
                   Projectiles::Projectile::ReachCallback(this, &MeteorSpell::OnMeteorHit));
    StartCooldown();
    return true;
}

void MeteorSpell::OnMeteorHit(Projectiles::Projectile& meteor) {
    UnitManager* units = Units();
    // Without a unit manager the meteor lands and hurts nobody.
    if (!units) return;
    // The query takes the side that asks and yields its enemies, so a meteor with owner team Team2
    // asks as Team1.
    units->GetUnitsInRadius(meteor.transform().position(), radius, AskingSide(meteor.OwnerTeam()), false, hits);
    for (IDamageable* unit : hits) unit->TakeDamage(damage);
    // Empties the list but keeps its storage, and leaves no pointers to units that may be gone by
    // the next impact.
    hits.clear();
}

}  // namespace Torvane::Spells
