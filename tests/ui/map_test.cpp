/*
 * Builds a campaign map and a level list in code and checks that they show each level's number and
 * status, and that tapping a level starts it. The fixture records level 1 as played and level 2 as
 * open, then BuildMap wires the points, the icons and a window manager together. A tap runs from
 * the point to the map, which puts the level's config into the game context and calls the starter.
 * A counting starter notes which level it finds there, so the tests check the level as well as the
 * call. Points and map are ready only after a Step has run their Start.
 */
#include "ui/map.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/prefab.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "engine/world.h"
#include "match/game_context.h"
#include "progression/campaign_data_service.h"
#include "ui/hud_fixture.h"
#include "ui/i_wave_game_starter.h"
#include "ui/map_point.h"
#include "ui/wave_level_button.h"
#include "ui/waves_levels_layout.h"
#include "ui/window_manager.h"

using namespace Torvane;
using namespace Torvane::Engine;
using Core::Services::CampaignDataService;

namespace {

// Stands in for the menu as the thing that starts a wave game. It records the level found in the
// game context at the moment of the call, or 0 if there is none, so a config set too late shows up
// as a wrong number.
class CountingStarter : public Behaviour, public UI::IWaveGameStarter {
public:
    bool StartWaveGame() override {
        const GameContext* context = GameContext::I();
        started.push_back(context && context->WaveLevelConfig() ? context->WaveLevelConfig()->LevelId : 0);
        return true;
    }
    std::vector<int> started;
};

/// A map window on an overlay canvas with points for levels 1 to 3 (3 a boss level) and one
/// for a level the campaign does not have, over the shipped campaign in the game context.
class MapTest : public Testing::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        World::CreateGameObject("GameContext").AddComponent<GameContext>();
        starter = &World::CreateGameObject("Starter").AddComponent<CountingStarter>();
        // The service object ends with SetUp, yet the statuses remain: the record lives outside
        // it, and any later CampaignDataService works on the same one.
        CampaignDataService campaign;
        campaign.SetLevelStatus(1, LevelStatus::Played);
        campaign.SetLevelStatus(2, LevelStatus::Open);
    }

    // Without boss icons the map still gets its level 3 boss point, so this variant is for tests
    // that look up icons without running Start.
    UI::Map& BuildMap(bool withBossIcons = true) {
        GameObject& root = World::CreateGameObject("Canvas");
        root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>().renderMode = RenderMode::ScreenSpaceOverlay;
        GameObject& mapObject = World::CreateGameObject("Map");
        mapObject.transform().SetParent(&root.transform(), false);
        mapObject.AddComponent<RectTransform>().StretchToParent();
        auto& map = mapObject.AddComponent<UI::Map>();
        map.levelIconHolders = {{"PvpClosed", "PvpPlayed", "PvpOpen", UI::LevelType::Pvp},
                                {"Closed", "Played", "Open", UI::LevelType::Pve}};
        if (withBossIcons) map.levelIconHolders.push_back({"BossClosed", "BossPlayed", "BossOpen", UI::LevelType::BossSkeleton});
        map.mainMenuLayout = Ref<UI::IWaveGameStarter>(starter);
        // The Pvp icon names are left out because no point here is of that type. A name an earlier
        // test registered is skipped.
        for (const std::string name : {"Closed", "Played", "Open", "BossClosed", "BossPlayed", "BossOpen"})
            if (!SpriteRegistry::Contains(name)) SpriteRegistry::Register(Sprite{name});
        // Cleared before the loop because the number of points built so far sets each point's
        // position.
        points.clear();
        for (int id : {1, 2, 3, 42}) {
            GameObject& object = World::CreateGameObject("Point" + std::to_string(id));
            object.transform().SetParent(&mapObject.transform(), false);
            auto& rect = object.AddComponent<RectTransform>();
            rect.SetAnchors({0.0f, 0.0f});
            rect.sizeDelta = {80, 80};
            // The points stand at x = 100, 200, 300 and 400. At 80 wide they leave gaps of 20, so
            // a tap at one point's centre cannot hit its neighbour.
            rect.anchoredPosition = {100.0f * static_cast<float>(points.size() + 1), 100.0f};
            auto& point = object.AddComponent<UI::MapPoint>();
            point.levelId = id;
            point.icon = &object.AddComponent<Image>();
            GameObject& label = World::CreateGameObject("Label");
            label.transform().SetParent(&object.transform(), false);
            point.levelText = &label.AddComponent<Text>();
            GameObject& stars = World::CreateGameObject("Stars");
            stars.transform().SetParent(&object.transform(), false);
            point.starsIcons = stars;
            point.map = &map;
            point.levelType = id == 3 ? UI::LevelType::BossSkeleton : UI::LevelType::Pve;
            points.push_back(&point);
        }
        auto& manager = root.AddComponent<WindowManager>();  // woken at once: it is told of the map here
        manager.windows = {Ref<Window>(&map)};
        map.SetWindowManager(&manager);
        return map;
    }

    // Gives an empty string when there is no image or no sprite, so a missing icon fails the
    // comparison rather than crashing.
    static std::string IconOf(const UI::MapPoint& point) {
        const Image* icon = point.icon.Get();
        return icon && icon->sprite ? icon->sprite->name : "";
    }

    CountingStarter* starter = nullptr;
    // In the order 1, 2, 3, 42, so points[2] is the boss level and points[3] the one the campaign
    // lacks. BuildMap refills the list.
    std::vector<UI::MapPoint*> points;
};

}  // namespace

TEST_F(MapTest, EachPointShowsItsLevelsNumberAndTheIconOfItsStatus) {
    // Must exist before the map starts, since the error about level 42 is logged while the points
    // read their status.
    LogCapture log;
    UI::Map& map = BuildMap();
    Step();  // the map's and the points' Start
    ASSERT_TRUE(map.Innited());
    ASSERT_EQ(map.MapPoints().size(), 4u);
    EXPECT_EQ(points[0]->Status(), LevelStatus::Played);
    EXPECT_EQ(IconOf(*points[0]), "Played");
    EXPECT_EQ(IconOf(*points[1]), "Open");
    EXPECT_EQ(IconOf(*points[2]), "BossClosed");  // a boss level has icons of its own
    EXPECT_EQ(points[1]->levelText->PlainText(), "2");
    EXPECT_FALSE(points[0]->starsIcons->activeSelf());
    // A point whose level the campaign lacks is a data fault; it stays closed.
    EXPECT_EQ(points[3]->Status(), LevelStatus::Closed);
    EXPECT_TRUE(log.HasError("level 42"));
}

TEST_F(MapTest, AClosedPointDoesNothingWhenTappedAnOpenOneStartsItsLevel) {
    UI::Map& map = BuildMap();
    std::vector<int> clicked;
    // Noting the clicks apart from the starts shows that a closed point neither announces itself
    // nor starts a game.
    map.MapPointClicked.Subscribe([&clicked](UI::MapPoint* point) { clicked.push_back(point->LevelId()); });
    Step();
    Tap(*points[2]);  // closed
    EXPECT_TRUE(clicked.empty());
    EXPECT_TRUE(starter->started.empty());
    // A refused tap must also leave the context alone, or a later start could pick up the closed
    // level.
    EXPECT_FALSE(GameContext::I()->WaveLevelConfig().has_value());

    Tap(*points[1]);  // open
    Tap(*points[0]);  // played: may be played again
    EXPECT_EQ(clicked, (std::vector<int>{2, 1}));
    EXPECT_EQ(starter->started, (std::vector<int>{2, 1}));
    // Compares addresses: the current config has to be the very object held in the context, not an
    // equal copy.
    EXPECT_EQ(GameContext::I()->CurrentGameConfig(), &*GameContext::I()->WaveLevelConfig());
}

TEST_F(MapTest, ALevelTypeWithoutIconsIsAnError) {
    UI::Map& map = BuildMap(false);
    EXPECT_THROW(
        {
            try {
                // The inner catch checks the text and throws again, so EXPECT_THROW still sees the
                // exception and checks its type. Any other type passes by the catch and fails the
                // outer check.
                map.GetLevelIconHolder(UI::LevelType::BossSkeleton);
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), UI::Map::kMissingIconsMessage);
                throw;
            }
        },
        std::invalid_argument);
    EXPECT_EQ(map.GetLevelIconHolder(UI::LevelType::Pve).OpenLevelIcon, "Open");
}

TEST_F(MapTest, OpeningTheMapAgainReadsTheRecordAgain) {
    UI::Map& map = BuildMap();
    Step();
    map.Open();
    EXPECT_EQ(points[2]->Status(), LevelStatus::Closed);
    map.Close();
    // Changed while the map is closed, through a service object of its own. Open has to read the
    // record anew and change both status and icon, with no Step in between.
    CampaignDataService().SetLevelStatus(3, LevelStatus::Open);
    map.Open();
    EXPECT_EQ(points[2]->Status(), LevelStatus::Open);
    EXPECT_EQ(IconOf(*points[2]), "BossOpen");
}

TEST_F(MapTest, TheLevelListHasAButtonPerLevelInOrderEachStartingItsLevel) {
    // Each button is made by this function when the layout builds its list, so every reference set
    // here points into that button's own objects.
    const Prefab button("LevelButton", [](GameObject& root) {
        root.AddComponent<RectTransform>().sizeDelta = {60, 60};
        Image& face = root.AddComponent<Image>();
        face.raycastTarget = true;
        auto& level = root.AddComponent<UI::WaveLevelButton>();
        level.button = &root.AddComponent<Button>();
        level.button->targetGraphic = &face;
        GameObject& label = World::CreateGameObject("Label");
        label.transform().SetParent(&root.transform(), false);
        level.levelLabel = &label.AddComponent<Text>();
    });
    const Prefab list("Levels", [&](GameObject& root) {
        root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>().renderMode = RenderMode::ScreenSpaceOverlay;
        auto& layout = root.AddComponent<UI::WavesLevelsLayout>();
        layout.buttonTemplate = button;
        // The starter has to be set while the prefab is being built, because the buttons already
        // exist when Instantiate returns.
        layout.mainMenuLayout = Ref<UI::IWaveGameStarter>(starter);
    });
    auto* layout = World::Instantiate(list).GetComponent<UI::WavesLevelsLayout>();
    ASSERT_EQ(layout->Buttons().size(), 20u);
    for (std::size_t i = 0; i < 20; ++i) {
        // Levels count from 1 and the list from 0, so entry 0 must be level 1 and entry 19 level
        // 20.
        EXPECT_EQ(layout->Buttons()[i]->LevelId(), static_cast<int>(i) + 1);
        EXPECT_EQ(layout->Buttons()[i]->levelLabel->PlainText(), std::to_string(i + 1));
    }
    Step();
    // Entry 11 is level 12. The click is raised on the button directly, so the result does not
    // depend on where the layout places it.
    layout->Buttons()[11]->button->OnClick.Invoke();
    EXPECT_EQ(starter->started, (std::vector<int>{12}));
}
