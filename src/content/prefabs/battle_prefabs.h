#pragma once

namespace Torvane::Content {

/// Registers every battle template: the units ("Unit/<Type>"), projectiles
/// ("Projectile/<Name>"), visual effects ("Effect/<Name>") and destroy effects
/// ("DestroyEffect/<Race>"), with their looks. Idempotent: a second call changes nothing.
void RegisterBattlePrefabs();

}  // namespace Torvane::Content
