/*
 * Maps a record's type field to a newly allocated objective that the caller owns. Init is left to
 * the caller, so creating an objective does not start it.
 */
#include "match/objective_factory.h"

#include "data/objective_data.h"
#include "data/restriction_data.h"
#include "match/all_waves_destroyed_objective.h"
#include "match/destroy_enemy_castle.h"
#include "match/player_castle_destroyed_objective.h"

namespace Torvane::Core {

std::unique_ptr<Objective> ObjectiveFactory::CreateObjective(const Torvane::Data::ObjectiveData& objectiveData) {
    switch (objectiveData.ObjectiveType) {
        case Torvane::Data::ObjectiveType::DestroyEnemyCastle:
            return std::make_unique<DestroyEnemyCastle>();
        case Torvane::Data::ObjectiveType::AllWavesPathed:
            return std::make_unique<Objectives::AllWavesDestroyedObjective>();
        // A type without a class here gives null instead of throwing, so test the result before
        // calling Init.
        default:
            return nullptr;
    }
}

std::unique_ptr<Objective> ObjectiveFactory::CreateObjective(const Torvane::Data::RestrictionData& restrictionData) {
    if (restrictionData.RestrictionType == Torvane::Data::RestrictionType::CastleDestroyed)
        return std::make_unique<PlayerCastleDestroyedObjective>();
    return nullptr;
}

}  // namespace Torvane::Core
