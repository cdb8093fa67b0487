#pragma once

#include <optional>
#include <vector>

#include "data/unit_kind.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Torvane {

class Ability;
class PassiveAbility;
class PlayerProgress;
class UnitConfigsConfig;

/// Draws talents for the first six unit kinds by weight and attaches every owned talent to
/// the unit configurations of its kind. The levels and weights are the progress record's
/// lists. A persistent launch object, registered as a global manager when created.
class TalantsGenerator : public Engine::Behaviour {
public:
    // Editor fields, in unit kind order; assets live for the whole run.
    std::vector<const PassiveAbility*> passiveAbilities;  // element 0 of each list is a placeholder
    std::vector<UnitConfigsConfig*> unitConfigs;          // the groups the kinds' talents attach to
    int defaultFraction = 2;                              // a drawn kind's weight is divided by it
    Engine::Ref<PlayerProgress> playerProgress;           // the global one when unset

    /// Draws one talent: a kind by weight whose next level exists, one level up, its weight
    /// divided, AbilityGeneratedEvent published, the record saved and the talents attached
    /// again. The kind drawn, or none when every level is owned ("There is no more levels to
    /// upgrade") or there is no progress record.
    std::optional<Config::UnitKind> StartGenerating();
    /// Raises kind `kind` by one level (see StartGenerating); false when it has no level left.
    bool GenerateTalant(int kind);
    /// Empties the abilities of every unit configuration, then attaches levels 1..n of every
    /// kind to its group's configurations.
    void UpdateTalants();
    void ResetConfigs();
    /// The sum of all talent levels owned.
    int CurrLevels() const;
    /// The number of talent levels that exist.
    int MaxLevels() const { return maxLevels; }
    /// The unit configurations the kind's talents go to (none for an unknown kind).
    const UnitConfigsConfig* GroupOf(Config::UnitKind kind) const;

    void Awake() override;
    /// Finds the progress record, counts the levels and attaches the owned talents.
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<int>* Weights() const;
    std::vector<int>* Levels() const;
    /// The last passive ability of that kind, or null.
    const PassiveAbility* PassiveOf(int kind) const;
    int LevelsOf(int kind) const;
    int Draw(const std::vector<int>& weights) const;

    int maxLevels = 0;
    bool registered = false;
};

}  // namespace Torvane
