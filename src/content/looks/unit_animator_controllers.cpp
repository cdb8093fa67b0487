/*
 * Builds the unit state machine for a given hit time and keeps it in a cache for the life of the
 * program, so units that strike at the same moment share one controller.
 */
#include "content/looks/unit_animator_controllers.h"

#include <cmath>
#include <map>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/animation/animator_controller.h"

namespace Torvane::Content {

std::shared_ptr<const Engine::AnimatorController> UnitAnimatorControllers::For(float hitTime) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(hitTime > 0.0f && hitTime < 1.0f))
        throw std::invalid_argument(fmt::format("UnitAnimatorControllers::For: hitTime {} is outside (0, 1)", hitTime));
    // Keyed by hundredths so that nearly equal times share one controller.
    static std::map<int, std::shared_ptr<const Engine::AnimatorController>> cache;
    // The first request fixes the exact time: after 0.331, a call with 0.334 also rounds to 33 and
    // gets the controller that hits at 0.331.
    const int key = static_cast<int>(std::lround(hitTime * 100.0f));
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    auto c = std::make_shared<Engine::AnimatorController>(fmt::format("Unit (hit at {:.2f})", hitTime));
    c->AddFloat("Speed");
    c->AddFloat("AttackSpeed", 1.0f);
    c->AddFloat("WalkAnimationSpeed", 1.0f);
    c->AddTrigger("Attack");
    c->AddTrigger("Kill");
    c->AddState("Idle", {"idle", 1.2f, true});
    c->AddState("Walk", {"walk", 0.8f, true}).SpeedParameter("WalkAnimationSpeed");
    c->AddState("Attack", {"attack", kAttackClipLength, false,
                           {{hitTime, "AttackAnimCallback"}, {1.0f, "AttackAnimEndCallback"}}})
        .SpeedParameter("AttackSpeed");
    c->AddState("Death", {"death", 1.0f, false});
    // Death can be entered from any state and has no transition out.
    c->AddAnyStateTransition("Death").OnTrigger("Kill");
    c->AddTransition("Idle", "Attack").OnTrigger("Attack");
    c->AddTransition("Walk", "Attack").OnTrigger("Attack");
    c->AddTransition("Idle", "Walk").WhenGreater("Speed", kWalkThreshold);
    // A speed of exactly 0.1 meets neither test, so the unit stays in whichever state it is in.
    c->AddTransition("Walk", "Idle").WhenLess("Speed", kWalkThreshold);
    c->AddTransition("Attack", "Idle").AtExitTime(1.0f);
    cache.emplace(key, c);
    return c;
}

}  // namespace Torvane::Content
