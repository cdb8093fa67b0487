/*
 * Hands its start, setup and frame updates to the healer; Start also begins a heal delay.
 */
#include "units/angel.h"

namespace Torvane {

void Angel::Start() { healer.Start(*this, true); }

void Angel::Init(const Config::BaseUnitConfig& config, Torvane::Team team, int level) {
    Unit::Init(config, team, level);
    healer.Init(*this, healSkill);
}

void Angel::Update() { healer.Update(*this, healSkill); }

}  // namespace Torvane
