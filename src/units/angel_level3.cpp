/*
 * Hands its start, setup and frame updates to the healer; Start begins no heal delay, Init does.
 */
#include "units/angel_level3.h"

namespace Torvane {

void AngelLevel3::Start() { healer.Start(*this, false); }

void AngelLevel3::Init(const Config::BaseUnitConfig& config, Torvane::Team team, int level) {
    Unit::Init(config, team, level);
    healer.Init(*this, healSkill);
}

void AngelLevel3::Update() { healer.Update(*this, healSkill); }

}  // namespace Torvane
