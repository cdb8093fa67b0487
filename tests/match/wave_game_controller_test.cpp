/*
 * Plays wave levels through their controller and checks what a win, a loss or an abort leaves
 * behind. The fixture puts a level in the game context, wires the controller to the waves, a
 * counting opponent, the award panel and the end canvas, and steps once so that its Start runs.
 * Tests then call StartGame and publish a GameEndEvent instead of playing the match out. Results
 * are read from level statuses, user progress, analytics names, the two screens and the current
 * state. Statuses and a replaced level must be set before StartGame.
 */
#include "match/wave_game_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/events_bus/events/game_set_ready_event.h"
#include "core/pref_keys.h"
#include "core/state/main_menu_state.h"
#include "data/base_building_config.h"
#include "engine/player_prefs.h"
#include "match/i_pve_opponent.h"
#include "match/i_wave_tutorial.h"
#include "match/wave_tutorial_game_controller.h"
#include "match/waves_controller.h"
#include "match_fixture.h"
#include "progression/campaign_data_service.h"
#include "progression/test_warleaders.h"
#include "progression/user_progress_controller.h"
#include "progression/warleader.h"
#include "ui/awards_panel.h"

using namespace Torvane;
using Config::BuildingType;
using Core::Services::CampaignDataService;
using Core::EventsBus::Events::GameSetReadyEvent;

namespace {

// Gives the progress controller a game object to live on, so that it can be registered as a
// manager together with the lifetime token of its holder.
class ProgressHolder : public Engine::Behaviour {
public:
    Warleaders::UserProgressController controller;
};

// Counts Init calls, so a test can tell that the opponent was started exactly once and not merely
// started.
class FakeOpponent : public Engine::Behaviour, public IPVEOpponent {
public:
    void Init() override { ++inits; }
    int inits = 0;
};

class FakeTutorial : public Engine::Behaviour, public IWaveTutorial {
public:
    void StartTutorial() override { ++starts; }
    int starts = 0;
};

/// A wave level (id 3 unless a test plays another) with its waves, opponent, award panel and
/// end screen; the user's progress from test warleaders (level 2 at 100 experience).
class WaveGameControllerTest : public Testing::MatchFixture {
protected:
    // The base set-up comes first because the state controller and the game context are used here.
    // The level goes into the context before the controller is made, and the controller is wired
    // before the step that runs its Start.
    void SetUp() override {
        MatchFixture::SetUp();
        auto& holder = Make<ProgressHolder>("Progress");
        holder.controller.Innitialize(Testing::MakeWarleadersConfig({0, 100, 300, 600}));
        Core::State::AppStateController::I()->GlobalManagerHolder().AddManager(&holder.controller,
                                                                              holder.LifetimeToken());
        progress = &holder.controller;
        tent.SetAssetIdentity("Tent", "BarracksConfig");
        tent.buildingName = "Knight Tent";
        tent.buildingType = BuildingType::Tent;
        aviary.SetAssetIdentity("GryphonAviary", "BarracksConfig");
        aviary.buildingName = "GryphonAviary";
        aviary.buildingType = BuildingType::GryphonAviary;
        // The context gets the addresses of the fixture's own members, so tests can compare
        // buildings by pointer.
        GameContext::I()->buildingsConfigs = {&tent, &aviary};
        SetLevel(3);

        waves = &Make<WavesController>("Waves");
        opponent = &Make<FakeOpponent>("Opponent");
        panel = &Make<UI::AwardsPanel>("AwardsPanel");
        // Hidden from the start, so finding the panel active after a match shows that the
        // controller opened it.
        panel->gameObject().SetActive(false);
        endCanvas = &Engine::World::CreateGameObject("EndCanvas");
        controller = &Make<Core::WaveGameController>("WaveGameController");
        Wire(*controller);
        Step(1);  // its Start: the game set and the level's waves
    }

    // Hands over the fixture's shared parts. It is separate from SetUp because some tests make a
    // second controller, which must get the same parts before its first step.
    void Wire(Core::WaveGameController& made) {
        made.wavesController = waves;
        made.pveAIController = Engine::Ref<IPVEOpponent>(opponent);
        made.castleConfig = &castleConfig;
        made.awardsPanel = panel;
        made.gameEndCanvas = endCanvas;
    }

    // Replaces the level in the context; a test that wants another id calls it before StartGame.
    // The content stays the same for each id, so differences between levels come from the id
    // alone.
    static void SetLevel(int id) {
        Data::WavesLevelConfigData level;
        level.LevelId = id;
        level.Objectives = {{Data::ObjectiveType::AllWavesPathed, 0}};
        level.Restrictions = {{Data::RestrictionType::CastleDestroyed, 0}};
        Data::WaveEventData wave;
        wave.Delay = 5.0f;
        level.WavesEvents = {wave};
        // The configuration named "Knight Tent" is compared as "KnightTent", so the first entry
        // finds it. The second entry keeps its space and finds nothing, and "Graveyard" has no
        // configuration. Four names therefore give two buildings.
        level.Buildings = {"KnightTent", "Knight Tent", "GryphonAviary", "Graveyard"};
        level.Experience = 100;
        level.RewardBuildings = {BuildingType::AltarOfKings};
        level.RewardUnits = {Data::UnitType::Knight2};
        GameContext::I()->SetWaveConfigLevel(std::move(level));
    }

    static void SetStatus(int id, LevelStatus status) { CampaignDataService().SetLevelStatus(id, status); }
    static std::optional<LevelStatus> Status(int id) { return CampaignDataService().GetLevelStatus(id); }

    // The user plays the Kingdom, so a win names the Immortals as the losing race and a defeat
    // names the Kingdom.
    void End(bool won) {
        Core::EventsBus::EventBusController::I().Bus().Publish(
            Core::EventsBus::Events::GameEndEvent(won, won ? Race::Immortals : Race::Kingdom));
    }

    int Experience() const { return progress->GetUserWarleader(Warleaders::WarleaderId::Warleader1)->Experience(); }
    bool Opened(BuildingType type) const {
        const auto opened = progress->GetUserOpenedBuildings();
        return std::any_of(opened.begin(), opened.end(), [type](const auto& b) { return b.BuildingType == type; });
    }
    bool Owned(Data::UnitType type) const {
        const auto units = progress->GetUserUnits();
        return std::any_of(units.begin(), units.end(), [type](const auto& u) { return u.UnitType == type; });
    }
    // The cast gives null for a state of another type and also when there is no current state, so
    // both count as not being in the menu.
    static bool InMainMenu() {
        return dynamic_cast<Core::State::MainMenuState*>(Core::State::AppStateController::I()->CurrentState()) !=
               nullptr;
    }

    Warleaders::UserProgressController* progress = nullptr;
    Config::BaseBuildingConfig tent, aviary;
    WavesController* waves = nullptr;
    FakeOpponent* opponent = nullptr;
    UI::AwardsPanel* panel = nullptr;
    Engine::GameObject* endCanvas = nullptr;
    Core::WaveGameController* controller = nullptr;
};

// One match on level 3, with the statuses of levels 3 and 4 before and after it. firstWin also
// decides whether rewards are expected and which of the two screens is.
struct WinCase {
    bool won;
    LevelStatus before;      // the level's status before the match
    LevelStatus nextBefore;  // the next level's
    bool firstWin;
    LevelStatus after;
    LevelStatus nextAfter;
};

class WaveResult : public WaveGameControllerTest, public ::testing::WithParamInterface<WinCase> {};

}  // namespace

TEST_F(WaveGameControllerTest, StartPlaysTheKingdomWithTheLevelsBuildingsAndStartsBothSides) {
    std::vector<Core::Data::GameSet> announced;
    // Subscribed before StartGame, because the announcement is made during that call and would
    // otherwise be missed.
    Core::EventsBus::EventBusController::I().Bus().Subscribe<GameSetReadyEvent>(
        Engine::Delegate<void(const GameSetReadyEvent&)>(
            this, [&announced](const GameSetReadyEvent& e) { announced.push_back(e.gameSet); }));
    controller->StartGame();

    const auto& set = GameContext::I()->GameSet();
    ASSERT_NE(set.userGameSet, nullptr);
    EXPECT_EQ(set.userGameSet->Race(), Race::Kingdom);
    EXPECT_EQ(set.userGameSet->CastleConfig(), &castleConfig);
    ASSERT_NE(set.userGameSet->Warleader(), nullptr);
    EXPECT_EQ(set.userGameSet->Warleader()->Id(), Warleaders::WarleaderId::Warleader1);
    // White space goes from the configuration's name only; unknown names are skipped.
    const std::vector<Config::BaseBuildingConfig*> expected = {&tent, &aviary};
    EXPECT_EQ(set.userGameSet->IngameBuildingSet(), expected);
    // The opponent's set is the one MatchFixture put in the context: starting the level replaces
    // the user's side and leaves this one alone.
    EXPECT_EQ(set.botGameSet, bot);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].userGameSet, set.userGameSet);

    EXPECT_EQ(opponent->inits, 1);
    ASSERT_NE(controller->Objectives(), nullptr);
    // One objective and one restriction from the level share this list, hence two.
    EXPECT_EQ(controller->Objectives()->size(), 2u);
    EXPECT_EQ(waves->WavesCount(), 1);
    // Six steps of one second pass the wave's delay of five seconds, so the level's single wave
    // has been sent.
    Step(6, 1.0f);
    EXPECT_EQ(waves->CurrentWaveCount(), 1.0f);
}

// The rewards are tied to firstWin and not to won: a repeated win must leave the experience at 0
// and neither the building nor the unit handed out, just like a defeat.
TEST_P(WaveResult, TheFirstWinOpensTheNextLevelAndGivesTheRewardsOnce) {
    const WinCase c = GetParam();
    SetStatus(3, c.before);
    SetStatus(4, c.nextBefore);
    controller->StartGame();
    End(c.won);

    EXPECT_EQ(controller->FirstWin(), c.firstWin);
    EXPECT_EQ(Status(3), c.after);
    EXPECT_EQ(Status(4), c.nextAfter);
    EXPECT_EQ(Opened(BuildingType::AltarOfKings), c.firstWin);
    EXPECT_EQ(Owned(Data::UnitType::Knight2), c.firstWin);
    EXPECT_EQ(Experience(), c.firstWin ? 100 : 0);
    EXPECT_EQ(analytics.back(), c.won ? "PVE_level_3_won" : "PVE_level_3_lose");
    EXPECT_TRUE(controller->GamePaused());
    // The award panel comes only with a first win, the end screen behind it.
    EXPECT_EQ(panel->gameObject().activeSelf(), c.firstWin);
    EXPECT_EQ(endCanvas->activeSelf(), !c.firstWin);
}

// The rows separate two rules. Whether a win is the first depends on the level's own status: Open
// before gives true, Played gives false. The next level follows any win: Closed becomes Open even
// on a repeated win (fourth row), while Played is not lowered to Open (second row). A defeat
// changes neither status.
INSTANTIATE_TEST_SUITE_P(
    WaveGameController, WaveResult,
    ::testing::Values(
        WinCase{true, LevelStatus::Open, LevelStatus::Closed, true, LevelStatus::Played, LevelStatus::Open},
        WinCase{true, LevelStatus::Open, LevelStatus::Played, true, LevelStatus::Played, LevelStatus::Played},
        WinCase{true, LevelStatus::Played, LevelStatus::Open, false, LevelStatus::Played, LevelStatus::Open},
        WinCase{true, LevelStatus::Played, LevelStatus::Closed, false, LevelStatus::Played, LevelStatus::Open},
        WinCase{false, LevelStatus::Open, LevelStatus::Closed, false, LevelStatus::Open, LevelStatus::Closed}));

TEST_F(WaveGameControllerTest, ASecondWinGivesNothingAgain) {
    SetStatus(3, LevelStatus::Open);
    controller->StartGame();
    End(true);
    EXPECT_EQ(Experience(), 100);
    // The sizes are taken after the first win, so a reward added a second time would show as a
    // longer list.
    const auto buildings = progress->GetUserOpenedBuildings().size();
    const auto units = progress->GetUserUnits().size();

    // The level again, in a new scene.
    Enter(std::make_unique<Testing::BattleState>());
    // Enter has cleared the bus, so the ends published below reach this controller without the
    // first one answering them too. The level's status and the user's progress carry over, which
    // is what makes this win a repeated one.
    auto& again = Make<Core::WaveGameController>("WaveGameControllerAgain");
    Wire(again);
    Step(1);
    again.StartGame();
    End(true);
    EXPECT_FALSE(again.FirstWin());
    EXPECT_EQ(Experience(), 100);
    EXPECT_EQ(progress->GetUserOpenedBuildings().size(), buildings);
    EXPECT_EQ(progress->GetUserUnits().size(), units);
    End(true);  // a later end of the same match is not taken
    EXPECT_EQ(Experience(), 100);
}

// No status is set for level 3 here, and the win still brings up the panel as a first one.
TEST_F(WaveGameControllerTest, TheAwardPanelShowsTheLevelsRewardsAndThenTheEndScreen) {
    controller->StartGame();
    End(true);
    const auto& model = panel->viewModel();
    EXPECT_TRUE(model.PlayerWon);
    EXPECT_EQ(model.PVELevel, 3);
    // The panel gets the experience held before the award, 0, and the 100 given as separate
    // values. Together they reach the threshold of 100 where level 2 begins.
    EXPECT_EQ(model.WarleaderExperience, 0);
    EXPECT_EQ(model.WarleaderGivenExperience, 100);
    EXPECT_EQ(model.WarleaderNextLevelExperience, 100);
    EXPECT_EQ(model.WarleaderLevel, 2);
    EXPECT_EQ(model.Race, Race::Kingdom);
    EXPECT_EQ(model.BuildingsRewards, std::vector<BuildingType>{BuildingType::AltarOfKings});
    EXPECT_EQ(model.UnitsRewards, std::vector<Data::UnitType>{Data::UnitType::Knight2});
    EXPECT_TRUE(model.WarleaderAwardsData.has_value());
    // Level 3 carries no unlock of its own; levels 4 and 8, tested below, fill this value.
    EXPECT_FALSE(model.AwardsData.has_value());

    // The panel's finish signal is what swaps it for the end screen. Nothing waits for time to
    // pass, so the result can be checked at once.
    panel->OnFinish.Invoke();
    EXPECT_TRUE(endCanvas->activeSelf());
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_FALSE(InMainMenu());
}

namespace {

// A level whose first win unlocks a feature, the preference key that marks that feature's tutorial
// as done, and the award expected on the panel.
struct UnlockCase {
    int level;
    const char* tutorialKey;
    Awards::AwardType award;
};

class LevelUnlock : public WaveGameControllerTest, public ::testing::WithParamInterface<UnlockCase> {};

}  // namespace

// The tutorial key is not set by this test, so closing the panel leads to the main menu and not to
// the end screen.
TEST_P(LevelUnlock, AddsItsAwardAndSendsAFirstWinnerToTheMenusTutorial) {
    const UnlockCase c = GetParam();
    SetLevel(c.level);
    controller->StartGame();
    End(true);
    ASSERT_TRUE(panel->viewModel().AwardsData.has_value());
    ASSERT_EQ(panel->viewModel().AwardsData->size(), 1u);
    EXPECT_EQ(panel->viewModel().AwardsData->front().Award, c.award);
    panel->OnFinish.Invoke();
    EXPECT_TRUE(InMainMenu()) << "the menu runs the tutorial of what the level opened";
}

TEST_P(LevelUnlock, AfterItsTutorialTheEndScreenStays) {
    const UnlockCase c = GetParam();
    // The value 1 marks the tutorial as done, so the first win still gives its award but closing
    // the panel no longer leaves for the menu.
    Engine::PlayerPrefs::SetInt(c.tutorialKey, 1);
    SetLevel(c.level);
    controller->StartGame();
    End(true);
    panel->OnFinish.Invoke();
    EXPECT_FALSE(InMainMenu());
    EXPECT_TRUE(endCanvas->activeSelf());
}

// Each row runs through both LevelUnlock tests, once with the tutorial still to come and once with
// it done.
INSTANTIATE_TEST_SUITE_P(WaveGameController, LevelUnlock,
                         ::testing::Values(UnlockCase{4, "DuelTutorial", Awards::AwardType::PVPUnlocked},
                                           UnlockCase{8, "WarleaderTutorial", Awards::AwardType::ImmortalsUnlocked}));

// No end has been published, so the match is still undecided and leaving it counts as an abort.
TEST_F(WaveGameControllerTest, AbortReportsTheLevelAndGoesToTheMainMenu) {
    controller->StartGame();
    controller->AbortGame();
    EXPECT_EQ(analytics.back(), "PVE_level_3_aborted");
    EXPECT_TRUE(InMainMenu());
}

// The defeat has already been decided when AbortGame is called. Counting over all names, and not
// checking just the last one, catches an abort report at any position.
TEST_F(WaveGameControllerTest, LeavingADecidedLevelIsNoAbort) {
    controller->StartGame();
    End(false);
    controller->AbortGame();
    EXPECT_EQ(std::count(analytics.begin(), analytics.end(), "PVE_level_3_aborted"), 0);
}

// The tutorial starts from within StartGame: no game end has been published when the count is
// checked.
TEST_F(WaveGameControllerTest, TheTutorialLevelStartsItsTutorialAfterTheMatch) {
    auto& tutorial = Make<FakeTutorial>("Tutorial");
    auto& guided = Make<WaveTutorialGameController>("WaveTutorialGameController");
    Wire(guided);
    guided.tutorialController = Engine::Ref<IWaveTutorial>(&tutorial);
    Step(1);
    guided.StartGame();
    EXPECT_EQ(tutorial.starts, 1);
    // The guided controller still does the ordinary start. The fixture's own controller shares
    // this opponent but is never started here, so one Init is the guided one's.
    EXPECT_EQ(opponent->inits, 1);
}
