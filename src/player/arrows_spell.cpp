/*
 * Shows the volley at once and deals its damage later in a separate task. A cast that is not ready
 * changes nothing and returns false.
 */
#include "player/arrows_spell.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "units/i_damageable.h"
#include "buildings/unit_manager.h"

namespace Torvane::Spells {

bool ArrowsSpell::TryCast(Engine::Vector3 targetPoint, Torvane::Team affectTeam) {
    if (!ready) return false;
    if (origin) {
        origin->SetActive(true);
        origin->transform().SetPosition(targetPoint + startOffset);
    }
    Replay(effects);
    targetPointCache = targetPoint;
    teamCache = affectTeam;
    // The point and side go with the task, so a second volley cannot redirect the first.
    StartTask(DamageLater(targetPoint, affectTeam));
    StartCooldown();
    return true;
}

Engine::Task ArrowsSpell::DamageLater(Engine::Vector3 point, Torvane::Team team) {
    // Delay takes whole milliseconds: 0.25 seconds becomes 250.
    co_await Engine::Tasks::Delay(static_cast<int>(damageDelay * 1000.0f));
    if (UnitManager* units = Units()) {
        // Targets are gathered after the delay, so units that have left the radius are spared and
        // newcomers are hit.
        units->GetUnitsInRadius(point, radius, AskingSide(team), false, hits);
        for (IDamageable* unit : hits) unit->TakeDamage(damage);
        hits.clear();
    }
    if (hitAudio) hitAudio->Play();
}

}  // namespace Torvane::Spells
