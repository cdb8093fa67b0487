#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Torvane {

class TalantScreenCard;
class UnitConfigsConfig;

/// Two rows of talent places, one unit kind each.
class UnitTalantField : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<TalantScreenCard>> upperTalantScreenCards;
    std::vector<Engine::Ref<TalantScreenCard>> bottomTalantScreenCards;
};

/// The talent screen: per unit kind, the talents owned and the ones still locked.
class TalantScreenManager : public Engine::Behaviour {
public:
    // Editor fields.
    std::vector<Engine::Ref<UnitTalantField>> unitTalantFields;
    std::vector<const UnitConfigsConfig*> unitConfigs;  // two per field: upper row, then bottom row

    /// Fills every field from the talents attached to the first configuration of each group.
    void Init();
};

}  // namespace Torvane
