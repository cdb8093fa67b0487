// The campaign's scenes in this process: a level as its scene builds it, the map that starts
// levels, and the award panel's pictures.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "analytics/analytics_log.h"
#include "ai/pve_ai_controller.h"
#include "buildings/castle.h"
#include "content/battle_prefabs.h"
#include "content/campaign_levels.h"
#include "content/campaign_map_scene.h"
#include "content/level_launcher.h"
#include "content/main_scene.h"
#include "content/scenes.h"
#include "content/wave_level_scene.h"
#include "core/state/app_state_controller.h"
#include "core/state/pve_state.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/rect_transform.h"
#include "engine/scene_manager.h"
#include "engine/scripted_input_source.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "match/game_assets.h"
#include "match/game_context.h"
#include "match/match_services.h"
#include "match/player_game_set.h"
#include "match/wave_game_controller.h"
#include "match/waves_controller.h"
#include "progression/campaign_data_service.h"
#include "progression/progression_services.h"
#include "support/game_fixture.h"
#include "support/paths.h"
#include "ui/awards_panel.h"
#include "ui/level_id_popup.h"
#include "ui/map.h"
#include "ui/map_point.h"
#include "ui/waves_presenter.h"
#include "units/spawn_point.h"

namespace Torvane {
namespace {

using Content::WaveLevelScene;

/// The game's services as the executable installs them; levels entered as `--start level N`
/// does, or the map as `--start campaign` with a window does.
class CampaignScreens : public Testing::GameFixture {
protected:
    // Comes before any scene is loaded, because scenes are loaded by the names registered here.
    // The fixed seed gives each test the same random numbers.
    void Install() {
        Engine::Random::InitState(1);
        InstallAnalytics();
        GameAssets::Load(Testing::SourceDir() / "assets");
        Services::InstallProgressionServices();
        InstallMatchServices();
        Content::RegisterScenes();
        Content::RegisterBattlePrefabs();
    }
    void LaunchLevel(int level) {
        Install();
        Content::LevelOptions options;
        // First and last being equal limits the launcher to this one level.
        options.firstLevel = options.lastLevel = level;
        Content::LevelLauncher::SetOptions(options);
        // The load is asynchronous, so the level's parts can be used only after the test has
        // called Step().
        Engine::SceneManager::LoadSceneAsync(Content::LevelLauncher::kSceneName);
    }
    void TearDown() override {
        // The launcher's options are static and would otherwise carry over into the next test.
        Content::LevelLauncher::SetOptions({});
        GameFixture::TearDown();
    }
};

TEST_F(CampaignScreens, ALevelSceneHoldsItsWavesItsOpponentAndItsNumber) {
    // Two different digits, so the popup check at the end would notice swapped or repeated ones.
    constexpr int kLevel = 12;
    // Level 12 has to be open before the launcher asks for it. The service is a temporary that
    // knows this one id; what counts is the status it stores, which outlives it.
    Core::Services::CampaignDataService({kLevel}).SetLevelStatus(kLevel, LevelStatus::Open);
    LaunchLevel(kLevel);
    Step(60);  // one second into the level
    const Content::WaveLevelParts& parts = WaveLevelScene::Parts();
    ASSERT_EQ(parts.level, kLevel);
    auto* states = Core::State::AppStateController::I();
    // The cast gives null for any other state, so this checks the kind of state as well as its
    // presence.
    ASSERT_NE(dynamic_cast<Core::State::PVEState*>(states->CurrentState()), nullptr);
    // These parts are dereferenced below, so a missing one has to stop the test here.
    ASSERT_TRUE(parts.gameController && parts.opponent && parts.waves && parts.spawnPoint);

    // The level's waves at the spawn point in front of the enemy castle.
    EXPECT_EQ(parts.waves->WavesCount(), static_cast<int>(GameContext::I()->WaveLevelConfig()->WavesEvents.size()));
    const Engine::Vector3 spawn = parts.spawnPoint->transform().position();
    const Engine::Vector3 inFront{0.0f, 0.0f, WaveLevelScene::kSpawnInset};
    // The enemy castle's position less the inset along z: the waves start on the lower-z side of
    // it, with x and y unchanged.
    EXPECT_EQ(spawn, Content::SandboxLayout::CastlePosition(Team::Team2) - inFront);
    const auto* label = parts.hud->GetComponentInChildren<UI::WavesPresenter>(true);
    ASSERT_NE(label, nullptr);
    // After one second no wave has been counted yet, and the total must agree with the waves
    // controller, not with a number written here.
    EXPECT_EQ(label->text->PlainText(), "MONSTERS 0/" + std::to_string(parts.waves->WavesCount()));

    // The opponent with its castle and its script; the player as the Kingdom.
    EXPECT_TRUE(parts.opponent->Innited());
    ASSERT_NE(parts.opponent->Castle(), nullptr);
    EXPECT_EQ(parts.opponent->Castle()->Team(), Team::Team2);
    // The expected script is fetched from the level's design, so a redesign of level 12 does not
    // break this test.
    EXPECT_EQ(parts.opponent->steps.size(), Content::CampaignLevelDesign(kLevel).steps.size());
    const auto& set = GameContext::I()->GameSet();
    ASSERT_TRUE(set.userGameSet && set.botGameSet);
    EXPECT_EQ(set.userGameSet->Race(), Race::Kingdom);
    EXPECT_EQ(set.botGameSet->Race(), Race::Immortals);
    ASSERT_NE(parts.gameController->Objectives(), nullptr);
    EXPECT_EQ(parts.gameController->Objectives()->size(), 2u);

    // The large level number half a second in, both digits.
    ASSERT_NE(parts.levelIdPopup.Get(), nullptr);
    EXPECT_TRUE(parts.levelIdPopup->activeSelf());
    const auto* popup = parts.levelIdPopup->GetComponent<UI::LevelIdPopup>();
    ASSERT_TRUE(popup->firstDigitImage && popup->secondDigitImage);
    // For 12 the first image holds the tens and the second the units.
    EXPECT_EQ(popup->firstDigitImage->sprite->glyph, "1");
    EXPECT_EQ(popup->secondDigitImage->sprite->glyph, "2");
}

// Asks the panel's own lookups directly, so no level has to be won to check names and pictures.
TEST_F(CampaignScreens, TheAwardPanelNamesBuildingsAsThePlayerSeesThemAndShowsUnits) {
    LaunchLevel(1);
    Step(10);
    const auto* panel = WaveLevelScene::Parts().awardsPanel->GetComponentInChildren<UI::AwardsPanel>(true);
    ASSERT_NE(panel, nullptr);
    const auto altar = panel->findBuildingConfig(Config::BuildingType::AltarOfKings);
    ASSERT_TRUE(altar.has_value());
    // The displayed name has spaces, unlike the enumerator AltarOfKings.
    EXPECT_EQ(altar->name, "Altar Of Kings");
    // An icon is only a key; it must be registered for a picture to be found under it.
    EXPECT_TRUE(Engine::SpriteRegistry::Contains(altar->icon));
    const auto knight = panel->findUnitConfig(Data::UnitType::Knight2);
    ASSERT_TRUE(knight.has_value());
    // An empty key is ruled out first, so a failed lookup below points to a missing sprite and its
    // message can name the key.
    ASSERT_FALSE(knight->icon.empty());
    const auto sprite = Engine::SpriteRegistry::Find(knight->icon);
    ASSERT_NE(sprite, nullptr) << knight->icon;
    EXPECT_EQ(sprite->glyph, "K2");
}

TEST_F(CampaignScreens, TheMapStartsAnOpenLevelAndIgnoresAClosedOne) {
    Install();
    // Shared with the engine, so the test can go on adding taps after handing the source over.
    auto input = std::make_shared<Engine::ScriptedInputSource>();
    Engine::Input::SetSource(input);
    // Starts at the map and not at the launcher, so levels are entered through taps alone.
    Engine::SceneManager::LoadSceneAsync(Content::CampaignMapScene::kLaunchSceneName);
    Step(30);
    UI::Map* map = Content::CampaignMapScene::Parts().map.Get();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->gameObject().activeInHierarchy()) << "the map window is open";
    // One point for each level. The size is fatal because the taps index this list: level 1 is
    // element 0, level 20 element 19.
    ASSERT_EQ(map->MapPoints().size(), 20u);
    auto tap = [&](int level) {
        const UI::MapPoint* point = map->MapPoints()[static_cast<std::size_t>(level - 1)];
        // Guards the index arithmetic: a reordered list would otherwise tap another level
        // unnoticed.
        EXPECT_EQ(point->LevelId(), level);
        // The tap goes to the middle of the point's rectangle and takes the way of real input. The
        // steps after it give the game time to read the tap and load a scene.
        input->Tap(static_cast<const Engine::RectTransform&>(point->transform()).GetWorldRect().center());
        Step(10);
    };
    // A starting value to compare with, so levels built before this moment do not matter.
    const int builds = WaveLevelScene::BuildCount();
    tap(2);  // closed
    EXPECT_EQ(WaveLevelScene::BuildCount(), builds);
    // The same pointer as before the tap shows that the map was neither closed nor built anew.
    EXPECT_EQ(Content::CampaignMapScene::Parts().map.Get(), map) << "the map stays";
    // The closed level is tapped first because this tap leaves the map, after which `map` should
    // not be used.
    tap(1);
    EXPECT_EQ(WaveLevelScene::BuildCount(), builds + 1);
    EXPECT_EQ(WaveLevelScene::Parts().level, 1);
    auto* state = dynamic_cast<Core::State::PVEState*>(Core::State::AppStateController::I()->CurrentState());
    ASSERT_NE(state, nullptr);
    // The scene and the app state each hold the level number, and both must be the tapped one.
    EXPECT_EQ(state->LevelId(), 1);
}

}  // namespace
}  // namespace Torvane
