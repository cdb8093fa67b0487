#pragma once

#include <vector>

#include "data/spell_asset.h"
#include "engine/core/behaviour.h"

namespace Torvane {

/// A list of spell assets kept in the battle's manager registry; nothing reads it.
class UserSpellsHolder : public Engine::Behaviour {
public:
    std::vector<SpellAsset> spells;  // editor

    void Awake() override;
};

}  // namespace Torvane
