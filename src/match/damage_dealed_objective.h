#pragma once

#include "match/objective.h"

namespace Torvane {

/// Won when the damage reported by the units adds up to `TargetDamage`; every further report
/// at or above the target achieves it again. No document type creates it.
class DamageDealedObjective : public Objective {
public:
    explicit DamageDealedObjective(float targetDamage) : targetDamage(targetDamage) {}
    ~DamageDealedObjective() override;

    float TargetDamage() const { return targetDamage; }
    float CurrentDamage() const { return currentDamage; }

    bool IsRestriction() const override { return false; }
    void Init() override;
    void DeInit() override;

private:
    void OnDamage(float damage);

    float targetDamage;
    float currentDamage = 0.0f;
};

}  // namespace Torvane
