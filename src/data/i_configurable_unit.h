#pragma once

#include "data/team.h"

namespace Torvane::Config {

class BaseUnitConfig;

/// What a unit configuration's factory calls on the unit it made or took from the pool.
/// The unit class implements it (alongside being a scene component); Init must set the unit
/// up completely, since a pooled unit arrives with the state of its last life.
class IConfigurableUnit {
public:
    virtual ~IConfigurableUnit() = default;
    /// `level` is 1 from every factory.
    virtual void Init(const BaseUnitConfig& config, Team team, int level) = 0;
};

}  // namespace Torvane::Config
