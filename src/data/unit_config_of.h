#pragma once

#include <type_traits>

#include "core/pool.h"
#include "data/base_unit_config.h"
#include "data/i_configurable_unit.h"
#include "data/template_factory.h"
#include "engine/core/component.h"

namespace Torvane::Config {

/// The unit factory: takes a waiting TUnit from the pool, else instantiates the template
/// (which must make a TUnit); puts it on the team's layer (11 or 12), activates it and calls
/// Init(config, team, 1). Answers null, with an error logged, when nothing could be made.
template <class TUnit>
TUnit* CreateUnit(const BaseUnitConfig& config, Team team) {
    static_assert(std::is_base_of_v<Engine::Component, TUnit>, "a unit class must be a scene component");
    static_assert(std::is_base_of_v<IConfigurableUnit, TUnit>, "a unit class must implement IConfigurableUnit");
    TUnit* unit = Core::Pool::I().Get<TUnit>();
    if (!unit) unit = InstantiateTemplate<TUnit>(config.templatePrefab, DescribeAsset(config));
    if (!unit) return nullptr;
    Engine::GameObject& object = unit->gameObject();
    object.SetLayer(static_cast<int>(team));
    object.SetActive(true);
    unit->Init(config, team, 1);
    return unit;
}

/// A unit configuration that creates and pools TUnit. The unit tasks declare one per unit
/// class, e.g. `class KnightLevel1Config : public UnitConfigOf<KnightLevel1> {};`.
template <class TUnit>
class UnitConfigOf : public BaseUnitConfig {
public:
    IConfigurableUnit* Create(Team team) override { return CreateUnit<TUnit>(*this, team); }
};

}  // namespace Torvane::Config
