#include "content/battle_prefabs.h"

#include "content/projectile_prefabs.h"

namespace Torvane::Content {

void RegisterBattlePrefabs() {
    ProjectilePrefabs::Register();
}

}  // namespace Torvane::Content
