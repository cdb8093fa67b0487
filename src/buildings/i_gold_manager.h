#pragma once

#include "data/team.h"

namespace Torvane::Engine {
class Transform;
}

namespace Torvane {

/// What buildings and barrels ask of the battle's gold: the user's amount, a change of a
/// side's gold and the floating "+gold" label. GoldManager implements it and sits in the
/// battle's manager registry.
class IGoldManager {
public:
    virtual ~IGoldManager() = default;
    virtual int UserGoldAmount() const = 0;
    virtual void MakeGoldChange(int gold, Torvane::Team team) = 0;
    virtual void InitGoldAnim(int gold, Engine::Transform& at) = 0;
};

}  // namespace Torvane
