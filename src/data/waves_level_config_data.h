#pragma once

#include <string>
#include <vector>

#include "data/base_game_config.h"
#include "data/building_type.h"
#include "data/objective_data.h"
#include "data/restriction_data.h"
#include "data/unit_type.h"
#include "data/wave_event_data.h"
#include "engine/storage/xml_serializer.h"

namespace Torvane::Data {

/// One campaign level: a "WavesLevelConfig" document. Its scene is "PVE" + LevelId.
struct WavesLevelConfigData : BaseGameConfig {
    int LevelId = 0;
    std::vector<ObjectiveData> Objectives;
    std::vector<RestrictionData> Restrictions;
    std::vector<WaveEventData> WavesEvents;  // in the order they are played
    std::vector<std::string> Buildings;      // what the player may build in this level
    int Experience = 0;                      // warleader experience for winning
    std::vector<Config::BuildingType> RewardBuildings;
    std::vector<Data::UnitType> RewardUnits;
};

TORVANE_XML_RECORD(WavesLevelConfigData, Root("WavesLevelConfig"), Base(BaseGameConfig), Element(LevelId),
                   List(Objectives, "Objectives", "Objective"), List(Restrictions, "Restrictions", "Restriction"),
                   List(WavesEvents, "Waves", "WaveEvent"), List(Buildings, "Buildings", "Building"),
                   Element(Experience), List(RewardBuildings, "RewardBuildings", "RewardBuilding"),
                   List(RewardUnits, "RewardUnits", "RewardUnit"))

}  // namespace Torvane::Data
