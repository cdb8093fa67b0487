#pragma once

#include "units/health_bar.h"
#include "data/stat.h"

namespace Torvane {

class Unit;

/// The bar over a unit: hidden at every initialisation, shown from the first change of the
/// live health on, turned towards the main camera every frame.
class UnitHealthBar : public HealthBar {
public:
    /// Follows the unit's live health and its initialisation. The unit calls it when created.
    void Init(Unit& owner);
    void ShowHealthBar() { Show(true); }
    void UpdateHealthBar(const Stat& hpStat);

    void Update() override;

    bool isActive = false;  // not read

private:
    void OnUnitInit();

    Unit* unit = nullptr;  // the owner, on the same object tree
    Stat maxHp;
};

}  // namespace Torvane
