#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "units/i_damageable.h"

namespace Torvane::Skills {
class HealSkill;
}

namespace Torvane {

class Unit;
class IUnitRegistry;

/// What the three healer kinds share: every HealSkillDelay + 1 seconds (after the first
/// delay) they heal all friends within HealSkillRadius, themselves included, whether or not
/// anyone is hurt. Its timers do not look at the match pause. Held by value in each healer.
class Healer {
public:
    float healSkillTryDelay = 1.0f;  // seconds between the readiness and the heal

    /// Before the first frame: finds the match's unit registry; `startDelay` also starts the
    /// heal delay (the first-level angel does).
    void Start(Unit& owner, bool startDelay);
    /// After the unit's Init: takes HealPoints, HealSkillDelay and HealSkillRadius (all
    /// required; throws when one is missing or there is no heal skill) and starts the delay.
    void Init(Unit& owner, Skills::HealSkill* healSkill);
    /// The healer's per-frame update (it replaces the unit's fall-below-the-world check).
    void Update(Unit& owner, Skills::HealSkill* healSkill);

    bool HealSkillReady() const { return healSkillReady; }
    float HealSkillDelay() const { return healSkillDelay; }
    float HealSkillRange() const { return healSkillRange; }
    float NewTryTimer() const { return healSkillNewTryTimer; }

private:
    void StartHealDelay(Unit& owner);
    Engine::Routine HealDelay();

    float healSkillDelay = 0.0f;
    bool healSkillReady = false;
    Engine::Ref<IUnitRegistry> unitManager;
    float healSkillRange = 0.0f;
    float healSkillNewTryTimer = 0.0f;  // survives pooling
    std::vector<IDamageable*> friends;  // reused between heals
};

}  // namespace Torvane
