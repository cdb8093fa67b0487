/*
 * Checks the content given to the computer opponent in a duel: its building list for each race,
 * its money rules and its remaining settings. The lists are arrays of asset names that
 * DuelOpponentContent::Buildings resolves against the loaded assets, so the fixture loads those
 * first. The lists are then compared in both directions with the building set of the race's own
 * asset. Apply is tested last, on a controller whose object is inactive.
 */
#include "content/scenes/duel_opponent_content.h"

#include <set>
#include <span>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "ai/game_ai_controller.h"
#include "data/base_building_config.h"
#include "data/building_set.h"
#include "data/race_config.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "match/game_assets.h"
#include "support/game_fixture.h"
#include "support/paths.h"

namespace Torvane::Content {
namespace {

class DuelOpponentContentTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(GameAssets::Load(Testing::SourceDir() / "assets"));
    }
};

// Ties a race asset to the enum value its buildings must report and to the opponent's list of
// names. The span only refers to the names, which have to outlive it.
struct RaceList {
    const char* raceAsset;
    Race race;
    std::span<const std::string_view> names;
};

const RaceList kLists[] = {
    {"KingdomRace", Race::Kingdom, DuelOpponentContent::kKingdomBuildings},
    {"ImmortalsRace", Race::Immortals, DuelOpponentContent::kImmortalsBuildings},
};

// Looks only at the Config held directly by the upgrade tree, so a unit found solely in a further
// upgrade does not count.
bool FieldsUnits(const Config::BaseBuildingConfig& config) {
    return static_cast<bool>(config.LevelUgradeTree().Config.Unit);
}

// Whatever three it draws, the opponent fields units: every entry does, and every building of
// its race's set that does is on its list. Barrels (which only pay or help the user) and
// towers are not.
TEST_F(DuelOpponentContentTest, EachListHoldsExactlyTheRacesBuildingsThatFieldUnits) {
    for (const RaceList& list : kLists) {
        SCOPED_TRACE(list.raceAsset);
        const auto configs = DuelOpponentContent::Buildings(list.names);
        // Buildings leaves out names it cannot resolve, so a shorter result means that a listed
        // name has no asset.
        ASSERT_EQ(configs.size(), list.names.size()) << "a listed building is not among the shipped assets";
        std::set<std::string> listed;
        for (const Config::BaseBuildingConfig* config : configs) {
            EXPECT_EQ(config->Race(), list.race) << config->assetName();
            EXPECT_TRUE(FieldsUnits(*config)) << config->assetName() << " fields no units";
            listed.insert(config->assetName());
        }
        const RaceConfig* race = GameAssets::I().Find<RaceConfig>(list.raceAsset);
        ASSERT_TRUE(race && race->GlobalBuildingSet());
        // Works both ways. A building that fields units but is not listed gives false against true
        // and fails; a tower that is not listed gives false on both sides and passes.
        for (const Config::BaseBuildingConfig* config : race->GlobalBuildingSet()->BuildingConfigs())
            EXPECT_EQ(listed.count(config->assetName()) == 1, FieldsUnits(*config)) << config->assetName();
    }
}

TEST_F(DuelOpponentContentTest, AMissingBuildingIsLeftOutAndNamed) {
    // Tent is among the shipped buildings and Catapult is not, so exactly one entry should remain
    // and the logged error should name the other.
    const std::string_view names[] = {"Tent", "Catapult"};
    Engine::LogCapture log;
    const auto configs = DuelOpponentContent::Buildings(names);
    ASSERT_EQ(configs.size(), 1u);
    EXPECT_EQ(configs[0]->assetName(), "Tent");
    EXPECT_TRUE(log.HasError("Catapult"));
}

// The opponent's start bonus and income only grow with the rating, from a rule at 0.
TEST(DuelOpponentContentStrategies, SortedByRankAndNeverSmallerForAHigherRank) {
    const auto rules = DuelOpponentContent::MoneyGainStrategies();
    // Fatal, because calling front() on an empty vector below would be undefined behaviour.
    ASSERT_FALSE(rules.empty());
    EXPECT_EQ(rules.front().PlayerRank, 0);
    for (std::size_t i = 1; i < rules.size(); ++i) {
        SCOPED_TRACE("rule " + std::to_string(i));
        // Ranks must strictly rise, so no two rules share one, while gold and income may stay
        // level from one rule to the next.
        EXPECT_GT(rules[i].PlayerRank, rules[i - 1].PlayerRank);
        EXPECT_GE(rules[i].AdditionalGold, rules[i - 1].AdditionalGold);
        EXPECT_GE(rules[i].GoldPerSecond, rules[i - 1].GoldPerSecond);
    }
}

TEST_F(DuelOpponentContentTest, ApplyGivesTheOpponentBothListsAndEveryDial) {
    Engine::GameObject& object = Engine::World::CreateGameObject("Opponent");
    // Switched off before the controller is added, so that Apply fills in the settings while the
    // object is inactive.
    object.SetActive(false);
    auto& opponent = object.AddComponent<GameAIController>();
    DuelOpponentContent::Apply(opponent);
    // Equal sizes show that every listed name was resolved and none was dropped on the way.
    EXPECT_EQ(opponent.allienceBuildings.size(), std::size(DuelOpponentContent::kKingdomBuildings));
    EXPECT_EQ(opponent.immortalsBuildings.size(), std::size(DuelOpponentContent::kImmortalsBuildings));
    EXPECT_EQ(opponent.startDelay, DuelOpponentContent::kStartDelay);
    EXPECT_EQ(opponent.startBuildingUpgradeChance, DuelOpponentContent::kStartBuildingUpgradeChance);
    EXPECT_EQ(opponent.maxBuildingStashDelta, DuelOpponentContent::kMaxBuildingStashDelta);
    EXPECT_EQ(opponent.moneyGainDelay, DuelOpponentContent::kMoneyGainDelay);
    EXPECT_EQ(opponent.botMoneyGainStrategies, DuelOpponentContent::MoneyGainStrategies());
}

}  // namespace
}  // namespace Torvane::Content
