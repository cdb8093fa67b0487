/*
 * Runs the game from its shipped assets through the launch scene and checks what the game context
 * holds. SetUp loads the assets, installs the services and loads the scene. The tests then change
 * the app state, publish a game set or give the player a unit, and look for the result in the
 * context, the unit and building assets, or the current state's manager holder.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/scenes/scenes.h"
#include "core/events_bus/event_bus_controller.h"
#include "data/events/game_set_ready_event.h"
#include "core/state/app_state_controller.h"
#include "core/configs_controller.h"
#include "core/state/main_game_state.h"
#include "data/base_building_config.h"
#include "data/base_unit_config.h"
#include "data/effects_config.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "match/game_assets.h"
#include "match/game_context.h"
#include "match/match_services.h"
#include "progression/progression_services.h"
#include "progression/user_progress_controller.h"
#include "data/warleader.h"
#include "progression/warleaders_config.h"
#include "support/game_fixture.h"
#include "support/paths.h"

using namespace Torvane;

namespace {

// The game as the executable starts it: shipped assets, the services, the launch scene.
class GameContextTest : public Testing::GameFixture {
protected:
    // The order matters: the warleaders record comes out of the loaded assets, and the services
    // are in place before the scene starts. A failed ASSERT in SetUp makes GoogleTest skip the
    // test body, so the bodies can use the context without a null check.
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(GameAssets::Load(Testing::SourceDir() / "assets"));
        const auto* warleaders = GameAssets::I().FindRecord<Warleaders::WarleadersConfig>("Warleaders");
        ASSERT_NE(warleaders, nullptr);
        Services::InstallProgressionServices(std::make_shared<const Warleaders::WarleadersConfig>(*warleaders));
        InstallMatchServices();
        Content::RegisterScenes();
        Engine::SceneManager::LoadSceneAsync("Launch");
        // The scene loads asynchronously, so frames must pass before the context exists.
        Step(12);
        ASSERT_NE(GameContext::I(), nullptr);
    }

    static Config::BaseUnitConfig* Unit(Data::UnitType type) {
        for (auto* unit : GameContext::I()->UnitsConfig())
            if (unit->UnitType() == type) return unit;
        return nullptr;
    }
};

}  // namespace

TEST_F(GameContextTest, TutorialStartCarriesItsDocumentAndTheUsersSet) {
    GameContext& context = *GameContext::I();
    ASSERT_TRUE(context.GameConfig().has_value());
    // Compares addresses: the current document is the very one stored in the optional, not an
    // equal copy.
    EXPECT_EQ(context.CurrentGameConfig(), &*context.GameConfig());
    EXPECT_EQ(context.WaveLevelsData().size(), 20u);

    const auto& user = context.GameSet().userGameSet;
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->Race(), Race::Kingdom);
    EXPECT_NE(user->CastleConfig(), nullptr);
    const auto* entry = context.warleadersConfig->GetWarleadersConfig(Warleaders::WarleaderId::Warleader1);
    EXPECT_EQ(user->Warleader()->WarleadersStats().StartGold, entry->Levels.front().Stats.StartGold);
    // Only the user has a set at this point; no opponent has been given.
    EXPECT_EQ(context.GameSet().botGameSet, nullptr);
}

TEST_F(GameContextTest, DuelDocumentGivesEveryUnitAssetItsStatisticsAndCost) {
    Core::State::AppStateController::I()->ChangeState(std::make_unique<Core::State::MainGameState>());
    Step(6);
    EXPECT_EQ(Engine::SceneManager::GetActiveSceneName(), "MainScene");
    const Data::GameConfigData& duel = *GameContext::I()->GameConfig();
    for (Config::BaseUnitConfig* unit : GameContext::I()->UnitsConfig()) {
        const Data::UnitConfigData* document = nullptr;
        // Takes the first document entry with the unit's type; a unit without one stops the test
        // and prints its asset name.
        for (const auto& data : *duel.UnitConfigsData)
            if (data.UnitType == unit->UnitType()) {
                document = &data;
                break;
            }
        ASSERT_NE(document, nullptr) << unit->assetName();
        EXPECT_EQ(unit->Cost(), document->Cost) << unit->assetName();
        EXPECT_EQ(unit->Stats().size(), document->Stats.size()) << unit->assetName();
    }
}

TEST_F(GameContextTest, GameSetOfABattleSceneArrivesThroughTheBus) {
    Core::State::AppStateController::I()->ChangeState(std::make_unique<Core::State::MainGameState>());
    Step(6);
    auto user = std::make_shared<PlayerGameSet>(Race::Immortals, nullptr, nullptr);
    auto bot = std::make_shared<PlayerGameSet>(Race::Kingdom, nullptr, nullptr);
    Core::EventsBus::EventBusController::I().Bus().Publish(Core::EventsBus::Events::GameSetReadyEvent(user, bot));
    // Shared pointers compare by identity, so the context must hold the very sets that were
    // published.
    EXPECT_EQ(GameContext::I()->GameSet().userGameSet, user);
    EXPECT_EQ(GameContext::I()->GameSet().botGameSet, bot);
}

TEST_F(GameContextTest, UnitGivenToThePlayerOpensTheBuildingLevelsThatNeedIt) {
    // A level that produces a unit the player does not own yet.
    auto unavailable = [](const Config::BuildingUpgradeNode& node, auto&& self) -> const Config::BuildingUpgradeNode* {
        // Searches depth first, testing a node before its children, and returns the first locked
        // one or null. The lambda receives itself as self because it can't name itself in its own
        // body.
        if (!node.Config.UpdateAvialable) return &node;
        for (const auto& child : node.Nodes)
            if (auto* found = self(child, self)) return found;
        return nullptr;
    };
    const Config::BuildingUpgradeNode* locked = nullptr;
    // The assignment inside the condition ends the loop at the first building with a locked level.
    for (Config::BaseBuildingConfig* building : GameContext::I()->BuildingsConfig())
        if ((locked = unavailable(building->LevelUgradeTree(), unavailable))) break;
    ASSERT_NE(locked, nullptr);
    ASSERT_NE(locked->Config.Unit.get(), nullptr);
    const Data::UnitType type = locked->Config.Unit.get()->UnitType();

    auto* progress =
        Core::State::AppStateController::I()->GlobalManagerHolder().GetManager<Warleaders::UserProgressController>();
    ASSERT_NE(progress, nullptr);
    progress->GiveUserUnit(Warleaders::UserUnitAsset{type});
    // Read through the pointer found before the gift, so the flag must change in place in the
    // building's own tree.
    EXPECT_TRUE(locked->Config.UpdateAvialable);
}

TEST_F(GameContextTest, ConfigsControllerRegistersTheEffectsConfigInTheState) {
    // The state comes first because the config is looked up in the current state's holder. No step
    // follows AddComponent, so registration must happen as the component is added.
    Core::State::AppStateController::I()->ChangeState(std::make_unique<Core::State::MainGameState>());
    Engine::World::CreateGameObject("Configs").AddComponent<Core::ConfigsController>();
    EXPECT_NE(Core::State::AppStateController::I()->CurrentState()->GetManagerHolder().GetManager<EffectsConfig>(),
              nullptr);
}
