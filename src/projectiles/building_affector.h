#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Torvane {

class Building;
class Castle;
class IDamageable;

/// Something that acts on one building or castle for a while. Whoever creates it sets the
/// target (`Building` or `Castle`, and the part that takes damage) and calls Execute.
class BuildingAffector : public Engine::Behaviour {
public:
    Engine::Ref<Torvane::Building> Building;
    Engine::Ref<Torvane::Castle> Castle;
    Engine::Ref<IDamageable> BuildingDamageable;

    virtual void Execute() {}
};

}  // namespace Torvane
