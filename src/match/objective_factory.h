#pragma once

#include <memory>

#include "match/objective.h"

namespace Torvane::Data {
struct ObjectiveData;
struct RestrictionData;
}  // namespace Torvane::Data

namespace Torvane::Core {

/// Turns the documents' objective and restriction records into live objectives.
class ObjectiveFactory {
public:
    /// DestroyEnemyCastle and AllWavesPathed make an objective; other types make none (null).
    static std::unique_ptr<Objective> CreateObjective(const Torvane::Data::ObjectiveData& objectiveData);
    /// CastleDestroyed makes a restriction; other types make none (null).
    static std::unique_ptr<Objective> CreateObjective(const Torvane::Data::RestrictionData& restrictionData);
};

}  // namespace Torvane::Core
