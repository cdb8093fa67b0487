/*
 * Tests the menu's small widgets one at a time, each built by hand on plain game objects instead
 * of from a full menu scene. A test fills a widget's public fields, runs a frame where the widget
 * needs one, then drives it by calling its methods or switching its toggles. Results are read from
 * the widget's fields, from events heard on the shared bus, or from the application's quit request
 * and link opener. The search clock's text and the menu script parser are tested as plain
 * functions, without the HUD fixture.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/link_redirect.h"
#include "content/scenes/menu_script.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/race_chosen_event.h"
#include "core/events_bus/events/restart_game_event.h"
#include "data/race_config.h"
#include "data/race_set.h"
#include "engine/core/application.h"
#include "engine/ui/button.h"
#include "engine/core/debug.h"
#include "engine/ui/dropdown.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/core/random.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/core/world.h"
#include "match/game_set_provider.h"
#include "ui/drop_down_manager.h"
#include "ui/game_search_window.h"
#include "ui/main_menu_race_button.h"
#include "ui/pvp_button.h"
#include "ui/race_menu.h"
#include "ui/window_manager.h"
#include "ui/hud_fixture.h"

namespace Torvane {
namespace {

using Content::MenuScript;
using Content::MenuScriptStep;
using MainMenu::GameSearchWindow;

// Seconds are rounded to the nearest whole number after the minutes are split off, and the
// rounding does not carry over. So 9.4 reads 00:09, 9.5 reads 00:10, and 59.6 has zero minutes and
// reads 00:60. 75.3 splits into one minute and 15.3 seconds, hence 01:15.
TEST(GameSearchTime, ReadsMinutesAndSeconds) {
    struct Case {
        float seconds;
        const char* text;
    };
    for (const Case c : {Case{0.0f, "00:00"}, Case{9.4f, "00:09"}, Case{9.5f, "00:10"}, Case{59.6f, "00:60"},
                         Case{65.0f, "01:05"}, Case{75.3f, "01:15"}, Case{605.0f, "10:05"}})
        EXPECT_EQ(GameSearchWindow::TimeToString(c.seconds), c.text) << c.seconds;
}

class MenuWidgetsTest : public Testing::HudFixture {
protected:
    // The limit, the text and the window manager are all in place before a test calls Open and
    // Init. The returned reference points into a world object, so it must not be used after that
    // object is destroyed.
    GameSearchWindow& MakeSearch(int maxSeconds) {
        Engine::GameObject& object = Engine::World::CreateGameObject("Search");
        auto& window = object.AddComponent<GameSearchWindow>();
        window.maxSecondsToStart = maxSeconds;
        window.currentTimeText = &object.AddComponent<Engine::Text>();
        auto& manager = Engine::World::CreateGameObject("Windows").AddComponent<WindowManager>();
        window.SetWindowManager(&manager);
        return window;
    }
};

// Even a limit of 0 takes two frames: the first only starts the cycle, so an opponent found
// straight from Init would fail the check between the two steps.
TEST_F(MenuWidgetsTest, ASearchWithNoWaitFindsItsOpponentAfterTheFirstCountedFrame) {
    GameSearchWindow& search = MakeSearch(0);
    search.Open();
    search.Init();
    EXPECT_EQ(search.currentTimeText->PlainText(), "00:00");
    Step();  // the cycle starts at the end of this frame
    EXPECT_FALSE(search.OpponentFound());
    Step();
    EXPECT_TRUE(search.OpponentFound());
}

TEST_F(MenuWidgetsTest, ACancelledSearchClosesAndNeverFindsAnOpponent) {
    // A fixed seed gives the engine's random numbers the same sequence on every run.
    Engine::Random::InitState(4);
    GameSearchWindow& search = MakeSearch(3);
    search.Open();
    search.Init();
    // A few frames let the cycle get going, so the cancel meets a running search and not one that
    // has yet to start.
    Step(5);
    search.OnCancel();
    EXPECT_TRUE(search.IsCancelled());
    EXPECT_FALSE(search.gameObject().activeSelf());
    // 240 frames are four seconds at 60 frames a second, past the limit of 3, so a cycle that
    // outlived the cancel would have had time to find someone.
    Step(4 * 60);
    EXPECT_FALSE(search.OpponentFound());
}

TEST_F(MenuWidgetsTest, AModeButtonIsEnlargedWhileSelectedUnlessItIsLocked) {
    Engine::GameObject& object = Engine::World::CreateGameObject("Mode");
    object.AddComponent<Engine::RectTransform>().sizeDelta = {200.0f, 100.0f};
    Engine::Image& face = object.AddComponent<Engine::Image>();
    auto normal = std::make_shared<Engine::Sprite>(), selected = std::make_shared<Engine::Sprite>();
    auto& mode = object.AddComponent<MainMenu::PVPButton>();
    mode.Button = &object.AddComponent<Engine::Button>();
    // The order matters: index 0 is the picture at rest and index 1 the one shown while selected.
    mode.sprites = {normal, selected};
    Step();
    mode.ChangeState(true);
    EXPECT_EQ(face.sprite, selected);
    // Selection widens the button by a fifth, 200 to 240. The later return to exactly 200 shows
    // that the resting size is kept and restored.
    EXPECT_FLOAT_EQ(static_cast<Engine::RectTransform&>(object.transform()).sizeDelta.x, 240.0f);
    mode.ChangeState(false);
    EXPECT_EQ(face.sprite, normal);
    EXPECT_FLOAT_EQ(static_cast<Engine::RectTransform&>(object.transform()).sizeDelta.x, 200.0f);

    // With a lock overlay and no campaign played it stays locked whatever is chosen.
    Engine::GameObject& lock = Engine::World::CreateGameObject("Lock");
    lock.transform().SetParent(&object.transform(), false);
    // Until this line no lock overlay is set, which is why the checks above could select the
    // button freely.
    mode.unlockObject = &lock;
    mode.ChangeState(true);
    EXPECT_TRUE(lock.activeSelf());
    EXPECT_FALSE(mode.Button->interactable());
    EXPECT_EQ(face.sprite, normal);
}

TEST_F(MenuWidgetsTest, TheRaceListAnnouncesTheRaceOfTheClickedButton) {
    // The configs are compared by address at the end, so the list has to pass on references to
    // these very objects and not copies.
    RaceConfig kingdom, immortals;
    kingdom.SetAssetIdentity("K", "RaceConfig");
    kingdom.raceName = "Kingdom";
    immortals.SetAssetIdentity("I", "RaceConfig");
    immortals.raceName = "Immortals";
    Config::RaceSet races;
    races.raceConfigs = {Engine::AssetRef<RaceConfig>(&kingdom), Engine::AssetRef<RaceConfig>(&immortals)};
    auto& menu = Engine::World::CreateGameObject("Races").AddComponent<MainMenu::RaceMenu>();
    menu.raceSet = &races;
    // The template's builder runs for every entry the menu makes. It must wire the button and the
    // text itself, because the checks below read the label through txt.
    menu.buttonTemplate = Engine::Prefab("RaceEntry", [](Engine::GameObject& root) {
        auto& button = root.AddComponent<MainMenu::RaceButton>();
        button.btn = &root.AddComponent<Engine::Button>();
        button.txt = &root.AddComponent<Engine::Text>();
    });
    Step();
    // The entries exist only after the frame above. Stopping here on a wrong count keeps the
    // indexing below within bounds.
    ASSERT_EQ(menu.RaceButtons().size(), 2u);
    EXPECT_EQ(menu.RaceButtons()[1]->txt->PlainText(), "Immortals");
    std::vector<const RaceConfig*> heard;
    Core::EventsBus::EventBusController::I().Bus().Subscribe<RaceChosenEvent>(
        Engine::Delegate<void(const RaceChosenEvent&)>(&heard, [&](const RaceChosenEvent& e) {
            heard.push_back(e.UserRaceConfig());
        }));
    // Clicking the second entry first makes the expected order differ from the list order, so an
    // entry that announced the wrong race would show.
    menu.RaceButtons()[1]->OnClicked();
    menu.RaceButtons()[0]->OnClicked();
    EXPECT_EQ(heard, (std::vector<const RaceConfig*>{&immortals, &kingdom}));
}

TEST_F(MenuWidgetsTest, TheDropDownsFirstEntryStartsANewGameAndTheSecondQuits) {
    Engine::GameObject& object = Engine::World::CreateGameObject("DropDown");
    auto& dropdown = object.AddComponent<Engine::Dropdown>();
    auto& provider = object.AddComponent<MainMenu::GameSetProvider>();
    auto& manager = object.AddComponent<MainMenu::DropDownManager>();
    manager.menuDropdownMain = &dropdown;
    manager.setProvider = &provider;
    // The position in menuToggles decides what an entry does: index 0 restarts the game and index
    // 1 quits.
    for (int i = 0; i < 2; ++i) {
        Engine::GameObject& entry = Engine::World::CreateGameObject("Entry" + std::to_string(i));
        manager.menuToggles.emplace_back(&entry.AddComponent<Engine::Toggle>());
    }
    Step();
    int restarts = 0;
    Core::EventsBus::EventBusController::I().Bus().Subscribe<RestartGameEvent>(
        Engine::Delegate<void(const RestartGameEvent&)>(&restarts, [&](const RestartGameEvent&) { ++restarts; }));
    // The entries are switched on silently, so no action runs, and opening the list then has
    // something to reset.
    for (auto& toggle : manager.menuToggles) toggle->SetIsOnWithoutNotify(true);
    dropdown.Show();
    EXPECT_FALSE(manager.menuToggles[0]->isOn()) << "opened, the entries are off";
    manager.menuToggles[0]->SetIsOn(true);
    EXPECT_EQ(restarts, 1);
    // The quit request is application-wide state. Seeing it false here ties the later true to the
    // second entry.
    EXPECT_FALSE(Engine::Application::IsQuitRequested());
    manager.menuToggles[0]->SetIsOn(false);  // forgotten: nothing more happens
    EXPECT_EQ(restarts, 1);

    // The second round starts from the same state as the first: entries silently on, then the list
    // closed and opened again before a pick.
    for (auto& toggle : manager.menuToggles) toggle->SetIsOnWithoutNotify(true);
    dropdown.Hide();
    dropdown.Show();
    manager.menuToggles[1]->SetIsOn(true);
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
    EXPECT_EQ(restarts, 1);
}

TEST_F(MenuWidgetsTest, ALinkOpensOnlyWebAddressesThroughThePlatform) {
    std::vector<std::string> opened;
    Engine::Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    auto& link = Engine::World::CreateGameObject("Link").AddComponent<LinkRedirect>();
    Engine::LogCapture log;
    EXPECT_TRUE(link.Redirect("https://example.org/torvane"));
    // The scheme is matched without regard to case, and the address reaches the opener exactly as
    // it was given.
    EXPECT_TRUE(link.Redirect("HTTP://example.org"));
    // Each refused address breaks a rule: a scheme other than http or https, nothing after the
    // slashes, or a space inside.
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "https://", "https://a b", "ftp://x"})
        EXPECT_FALSE(link.Redirect(refused)) << refused;
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/torvane", "HTTP://example.org"}));
    EXPECT_TRUE(log.HasError("file:///etc/passwd"));

    // With no opener even a well-formed address fails and is logged. Clearing it also drops the
    // lambda that refers to the local list.
    Engine::Application::SetUrlOpener(nullptr);
    EXPECT_FALSE(link.Redirect("https://example.org"));
    EXPECT_TRUE(log.HasError("no way to open"));
}

TEST(MenuScriptParse, StepsAndTheFirstFaultWithItsLine) {
    const MenuScript script = MenuScript::Parse(
        "# a comment\n\nwait-scene MainMenu\n  tap  RaceButton \ndrag Collection/Card0 BattleSet/Slot1\n"
        "expect-text ScoreText 25 points\nskip 7200\nquit\n");
    ASSERT_TRUE(script.error.empty()) << script.error;
    ASSERT_EQ(script.steps.size(), 6u);
    EXPECT_EQ(script.steps[0].kind, MenuScriptStep::Kind::WaitScene);
    EXPECT_EQ(script.steps[0].line, 3);
    EXPECT_EQ(script.steps[1].first, "RaceButton");
    EXPECT_EQ(script.steps[2].second, "BattleSet/Slot1");
    // For expect-text the second field takes the whole rest of the line, which keeps the space in
    // "25 points".
    EXPECT_EQ(script.steps[3].second, "25 points");
    EXPECT_DOUBLE_EQ(script.steps[4].number, 7200.0);

    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case c : {Case{"tap\n", "line 1: tap takes 1 argument, not 0"},
                         Case{"quit\nfly away\n", "line 2: unknown command \"fly\""},
                         Case{"frames -3\n", "line 1: frames needs a number that is not negative, not \"-3\""},
                         Case{"key space\n", "line 1: key knows only escape, not \"space\""},
                         Case{"drag A\n", "line 1: drag takes 2 arguments, not 1"},
                         Case{"expect-text\n", "line 1: expect-text needs a path and a text"}}) {
        const MenuScript bad = MenuScript::Parse(c.text);
        EXPECT_EQ(bad.error, c.error) << c.text;
        EXPECT_TRUE(bad.steps.empty());
    }
}

}  // namespace
}  // namespace Torvane
