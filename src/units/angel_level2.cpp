/*
 * Hands its start, setup and frame updates to the healer; Start begins no heal delay, Init does.
 */
#include "units/angel_level2.h"

namespace Torvane {

void AngelLevel2::Start() { healer.Start(*this, false); }

void AngelLevel2::Init(const Config::BaseUnitConfig& config, Torvane::Team team, int level) {
    Unit::Init(config, team, level);
    healer.Init(*this, healSkill);
}

void AngelLevel2::Update() { healer.Update(*this, healSkill); }

}  // namespace Torvane
