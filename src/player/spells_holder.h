#pragma once

#include <vector>

#include "data/spell_type.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Torvane::Spells {
class Spell;
}

namespace Torvane {

/// The battle's spells: every Spells::Spell among its children, collected when it is
/// created. Registered in the battle's manager registry.
class SpellsHolder : public Engine::Behaviour {
public:
    /// The first spell of `type`, or null.
    Spells::Spell* GetSpell(Data::SpellType type) const;
    std::size_t Count() const { return spells.size(); }

    void Awake() override;

private:
    std::vector<Engine::Ref<Spells::Spell>> spells;
};

}  // namespace Torvane
