#pragma once

#include "engine/core/behaviour.h"

namespace Torvane {

class Building;
class BuildingEarnMoneyEvent;

/// Earns the building's current income for its side at every income tick. The side is the
/// object's layer, so a building that was never placed earns nothing.
class BuildingIncome : public Engine::Behaviour {
public:
    Torvane::Building* building = nullptr;  // editor; same object

    void Start() override;
    void OnDestroy() override;

private:
    void OnEarnMoney(const BuildingEarnMoneyEvent& event);

    bool subscribed = false;
};

}  // namespace Torvane
