#pragma once

namespace Torvane::Core {
class UserSpellCaster;
}

namespace Torvane::Content {

struct BattleSandboxScene;

/// The user's stroke drawer with its glowing trail, and the caster of drawn shapes (which
/// acts only when the player has switched it on), added to the user's abilities beside
/// `userCaster`, whose spell panel and mana it shares.
void AddSpellStrokes(BattleSandboxScene& scene, Core::UserSpellCaster& userCaster);

}  // namespace Torvane::Content
