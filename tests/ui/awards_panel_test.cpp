/*
 * Drives the end-of-match awards panel through scripted taps and fixed time steps, and checks what
 * it shows after each. Most tests build the panel from its prefab, fill a view model, call Init
 * and then Show, wait out the opening delay and tap from screen to screen. The fixture condenses
 * the visible widgets into one line of text, so a whole sequence can be compared as strings. The
 * tests at the end check the text helpers without a panel.
 */
#include "ui/awards_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_fixture.h"
#include "content/prefabs/awards_panel_prefab.h"
#include "engine/animation/animator.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/core/input.h"
#include "engine/input/scripted_input_source.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/core/world.h"
#include "progression/awards_view_config.h"

using namespace Torvane;
using namespace Torvane::Engine;
using Awards::AwardType;
using Config::BuildingType;
using Data::UnitType;
using Warleaders::AwardData;

namespace {

constexpr Vector2 kTapPoint{640.0f, 360.0f};
// Held as a std::string so that the expected lines can be joined with +.
const std::string kUnlocked(UI::AwardsPanel::kUnlockedSuffix);

/// The prefab's panel with the shipped award texts, an audio manager to hear the reward
/// sound, building and unit configurations for a few types, and taps from a script.
class AwardsPanelTest : public Testing::AudioFixture {
protected:
    // The sprite registry is shared by the whole process, so it is emptied before the two icons go
    // in and again in TearDown.
    void SetUp() override {
        AudioFixture::SetUp();
        SpriteRegistry::Clear();
        SpriteRegistry::Register(Sprite{.name = "TentIcon"});
        SpriteRegistry::Register(Sprite{.name = "KnightIcon"});
        audio = &MakeManager(AllSounds());
        // The fixture keeps its own pointer to the source it gives to Input, so tests can queue
        // taps on it later.
        input = std::make_shared<ScriptedInputSource>();
        Input::SetSource(input);
        config = Awards::AwardsViewConfig::LoadShipped();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
        // config.
        ASSERT_NE(config, nullptr);
    }
    void TearDown() override {
        SpriteRegistry::Clear();
        AudioFixture::TearDown();
    }

    UI::AwardsPanel& MakePanel(std::shared_ptr<const Awards::AwardsViewConfig> viewConfig) {
        GameObject& root = World::Instantiate(Content::AwardsPanelPrefab::Create(std::move(viewConfig)));
        UI::AwardsPanel& p = *root.GetComponent<UI::AwardsPanel>();
        // Stands in for the building configurations. Graveyard shares the tent's icon, which is
        // why the expected screens show TentIcon twice; other types give nullopt and lead to the
        // panel's error path.
        p.findBuildingConfig = [](BuildingType type) -> std::optional<UI::AwardsPanel::RewardView> {
            if (type == BuildingType::Tent) return UI::AwardsPanel::RewardView{"Tent", "TentIcon"};
            if (type == BuildingType::Graveyard) return UI::AwardsPanel::RewardView{"Graveyard", "TentIcon"};
            return std::nullopt;
        };
        // Knight2 is the one unit with a configuration here.
        p.findUnitConfig = [](UnitType type) -> std::optional<UI::AwardsPanel::RewardView> {
            if (type == UnitType::Knight2) return UI::AwardsPanel::RewardView{"Knight", "KnightIcon"};
            return std::nullopt;
        };
        // Counts the finishes of each panel made in the test, so a test that makes several sets
        // `finished` back to 0 itself.
        p.OnFinish.Subscribe([this] { ++finished; });
        return p;
    }

    // A won match without rewards: the lists stay unset until a test fills them. 40 experience
    // held plus 100 given makes the 140 of 250 that the bar tests expect.
    static UI::AwardsPanel::ViewModel Model() {
        UI::AwardsPanel::ViewModel m;
        m.PlayerWon = true;
        m.WarleaderLevel = 2;
        m.Race = Race::Kingdom;
        m.WarleaderExperience = 40;
        m.WarleaderGivenExperience = 100;
        m.WarleaderNextLevelExperience = 250;
        m.WarleaderSprite = "WarleaderKingdom";
        return m;
    }

    /// Steps up to the frame whose start brings the first screen (one real second on).
    void WaitForFirstScreen(UI::AwardsPanel& p) {
        // The wait is capped at two seconds, twice the opening delay, so a panel that never starts
        // fails the test instead of hanging it.
        for (int i = 0; i < 2 * kFramesPerSecond && !p.IsSequenceStarted(); ++i) Step(1, kStep);
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(p.IsSequenceStarted());
    }
    void Start(UI::AwardsPanel& p, UI::AwardsPanel::ViewModel model) {
        p.Init(std::move(model));
        p.Show();
        WaitForFirstScreen(p);
    }
    // Queues the tap on the scripted source, then runs two frames so that the panel can take it.
    void Tap() {
        input->Tap(kTapPoint);
        Step(2, kStep);
    }
    // Returns at once when no bar is filling, so it can be called on other screens too. The cap of
    // 1000 frames turns an endless fill into a failure.
    void FinishFill(UI::AwardsPanel& p) {
        for (int i = 0; i < 1000 && p.IsShowingWarleaderExperience(); ++i) Step(1, kStep);
        ASSERT_FALSE(p.IsShowingWarleaderExperience());
    }

    // Looks at the object's own switch, not at its parents', and counts a missing widget as
    // hidden.
    static bool Shown(const Component* c) { return c && c->gameObject().activeSelf(); }
    static std::string TextOf(const Ref<Text>& t) { return t.Get() ? t->text() : std::string(); }
    static std::string SpriteOf(const Ref<Image>& i) {
        return i.Get() && i->sprite ? i->sprite->name : std::string();
    }

    /// One line describing what the panel shows now.
    static std::string Screen(UI::AwardsPanel& p) {
        // The tags come in a fixed order whatever the panel did last. A visible text adds a space
        // even when it is empty, so the opening reads "[victory] "; a hidden text adds nothing.
        std::string s;
        if (Shown(p.victoryImage.Get())) s += "[victory]";
        if (Shown(p.defeatImage.Get())) s += "[defeat]";
        if (Shown(p.newLevelLabel.Get())) s += "[new level]";
        if (Shown(p.warleaderIcon.Get())) s += "[avatar]";
        if (p.progressBar.Get() && p.progressBar->activeSelf()) s += "[" + TextOf(p.warleaderLevelLabel) + "]";
        // The icon's scale is cut to a whole number, enough to tell the x1 icons from the x2 ones.
        if (Shown(p.awardIcon.Get()))
            s += "[" + SpriteOf(p.awardIcon) + " x" + std::to_string(int(p.awardIcon->transform().localScale().x)) + "]";
        if (Shown(p.text.Get())) s += " " + TextOf(p.text);
        return s;
    }

    AudioManager* audio = nullptr;
    std::shared_ptr<ScriptedInputSource> input;
    std::shared_ptr<const Awards::AwardsViewConfig> config;
    int finished = 0;
};

}  // namespace

// Fills all four lists to pin their order: buildings, units, the warleader's level, the
// warleader's awards, then the general awards. That is 2 + 1 + 1 + 2 + 1 = 7 screens.
TEST_F(AwardsPanelTest, EachTapShowsTheNextScreenInTheFixedOrderThenFinishesOnce) {
    UI::AwardsPanel& p = MakePanel(config);
    UI::AwardsPanel::ViewModel m = Model();
    m.BuildingsRewards = std::vector{BuildingType::Tent, BuildingType::Graveyard};
    m.UnitsRewards = std::vector{UnitType::Knight2};
    m.WarleaderAwardsData = std::vector{AwardData{AwardType::MaxMana, 10, 0.0f},
                                        AwardData{AwardType::CastleAttackSpeed, 0, 0.25f}};
    m.AwardsData = std::vector{AwardData{AwardType::PVPUnlocked, 0, 0.0f}};
    p.Init(m);
    p.Show();
    EXPECT_EQ(Screen(p), "[victory] ");
    Tap();  // taps before the first screen are not taken
    // Half a second more is still short of the one-second delay, so the early tap must have
    // neither started nor shortened it.
    Step(kFramesPerSecond / 2, kStep);
    EXPECT_FALSE(p.IsSequenceStarted());
    EXPECT_EQ(Screen(p), "[victory] ");
    WaitForFirstScreen(p);

    // The first screen comes without a tap, so six taps complete the seven entries.
    std::vector<std::string> screens{Screen(p)};
    for (int tap = 0; tap < 6; ++tap) {
        // A tap during the fill would merely complete the bar, and the level screen would be
        // recorded twice.
        if (p.IsShowingWarleaderExperience()) FinishFill(p);
        Tap();
        screens.push_back(Screen(p));
    }
    // The new-level label takes the victory image's place from the first warleader award on and
    // stays for the general award. The general award's icon is drawn at double size. The attack
    // speed value 0.25 is shown as 0.2.
    const std::vector<std::string> expected{
        "[victory][TentIcon x1] Tent" + kUnlocked,
        "[victory][TentIcon x1] Graveyard" + kUnlocked,
        "[victory][KnightIcon x1] Knight lvl 2" + kUnlocked,
        "[victory][avatar][level 2]",
        "[new level][AwardMaxMana x1] Max mana +10",
        "[new level][AwardCastleAttackSpeed x1] Castle reloads 0.2 s faster",
        "[new level][AwardPVPUnlocked x2] Duels unlocked!",
    };
    EXPECT_EQ(screens, expected);
    EXPECT_EQ(finished, 0);

    // The seventh tap leaves the last screen and ends the sequence.
    Tap();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(p.IsSequenceStarted());
    Tap();
    Tap();
    EXPECT_EQ(finished, 1);  // the panel takes no taps once finished
}

// With no lists set, the result is followed by the level screen alone, for a win and for a defeat
// alike.
TEST_F(AwardsPanelTest, MatchWithoutRewardsShowsResultThenLevelScreenThenFinishes) {
    struct Case {
        bool won;
        const char* result;
    };
    for (const Case& c : {Case{true, "[victory]"}, Case{false, "[defeat]"}}) {
        SCOPED_TRACE(c.result);
        // The first pass has already raised the count to 1.
        finished = 0;
        UI::AwardsPanel& p = MakePanel(config);
        UI::AwardsPanel::ViewModel m = Model();
        m.PlayerWon = c.won;  // every list is missing
        p.Init(m);
        p.Show();
        EXPECT_EQ(Screen(p), std::string(c.result) + " ");
        WaitForFirstScreen(p);
        EXPECT_EQ(Screen(p), std::string(c.result) + "[avatar][level 2]");
        FinishFill(p);
        EXPECT_EQ(finished, 0);
        Tap();
        EXPECT_EQ(finished, 1);
        // Put away before the next pass builds its own panel.
        p.Close();
    }
}

// The lists are optional, and emplace() makes each one present but empty. That must not add a
// blank screen: one tap after the level screen finishes.
TEST_F(AwardsPanelTest, EmptyListsBehaveAsMissingOnes) {
    UI::AwardsPanel& p = MakePanel(config);
    UI::AwardsPanel::ViewModel m = Model();
    m.BuildingsRewards.emplace();
    m.UnitsRewards.emplace();
    m.WarleaderAwardsData.emplace();
    m.AwardsData.emplace();
    Start(p, m);
    EXPECT_EQ(Screen(p), "[victory][avatar][level 2]");
    FinishFill(p);
    Tap();
    EXPECT_EQ(finished, 1);
}

TEST_F(AwardsPanelTest, ExperienceBarCountsUpToTheGrantedTotal) {
    UI::AwardsPanel& p = MakePanel(config);
    // Without rewards the level screen is the first one, so the fill begins as soon as Start
    // returns, from the 40 already held.
    Start(p, Model());
    EXPECT_EQ(TextOf(p.experienceLabel), "EXP 40 / 250");
    EXPECT_TRUE(p.IsShowingWarleaderExperience());
    // Half of 50 is 25, and 40 + 25 = 65.
    Step(8, kStep);  // half a second at 50 per second
    EXPECT_EQ(TextOf(p.experienceLabel), "EXP 65 / 250");
    FinishFill(p);
    // The count runs one past the total; the label stops at what the warleader has.
    EXPECT_EQ(TextOf(p.experienceLabel), "EXP 140 / 250");
    // The bar must agree with the label and stop at 140 / 250 = 0.56, not at the one extra step of
    // the count.
    EXPECT_FLOAT_EQ(p.progressBarImage->fillAmount(), 140.0f / 250.0f);
}

// Separates a tap's two meanings: while the bar fills it completes the bar, afterwards it moves to
// the next screen.
TEST_F(AwardsPanelTest, TapDuringFillJumpsToTheEndAndTheNextTapMovesOn) {
    UI::AwardsPanel& p = MakePanel(config);
    UI::AwardsPanel::ViewModel m = Model();
    m.AwardsData = std::vector{AwardData{AwardType::ImmortalsUnlocked, 0, 0.0f}};
    Start(p, m);
    // Two steps are an eighth of a second, about 6 of the 100 points, so the tap falls well inside
    // the fill.
    Step(2, kStep);
    ASSERT_TRUE(p.IsShowingWarleaderExperience());
    input->TouchTap(0, kTapPoint);  // a finger is the primary pointer as well
    Step(2, kStep);
    EXPECT_EQ(TextOf(p.experienceLabel), "EXP 140 / 250");
    EXPECT_FLOAT_EQ(p.progressBarImage->fillAmount(), 140.0f / 250.0f);
    EXPECT_FALSE(p.IsShowingWarleaderExperience());
    EXPECT_EQ(Screen(p), "[victory][avatar][level 2]");  // the tap only sped the bar up

    // General awards without any warleader awards keep the victory image; the new-level label does
    // not appear.
    Tap();
    EXPECT_EQ(Screen(p), "[victory][AwardImmortalsUnlocked x2] The Immortals answer your call!");
}

// The light must stay hidden through the opening delay and be coloured by race once it shows. The
// expected colours are read from the panel's own fields, so restyling them does not break the
// test.
TEST_F(AwardsPanelTest, LightTakesTheRaceColourWhenTheFirstScreenComes) {
    struct Case {
        Race race;
        bool kingdom;
    };
    for (const Case& c : {Case{Race::Kingdom, true}, Case{Race::Immortals, false}}) {
        SCOPED_TRACE(static_cast<int>(c.race));
        UI::AwardsPanel& p = MakePanel(config);
        UI::AwardsPanel::ViewModel m = Model();
        m.Race = c.race;
        p.Init(m);
        p.Show();
        EXPECT_FALSE(Shown(p.lightImage.Get()));
        WaitForFirstScreen(p);
        EXPECT_TRUE(Shown(p.lightImage.Get()));
        EXPECT_EQ(p.lightImage->color, c.kingdom ? p.kingdomColor : p.immortalsColor);
        p.Close();
    }
}

TEST_F(AwardsPanelTest, InitShowsTheAvatarAndHidesTheAwardIcon) {
    UI::AwardsPanel& p = MakePanel(config);
    // Switched on by hand, so that finding it hidden afterwards proves that Init did it.
    p.awardIcon->gameObject().SetActive(true);
    UI::AwardsPanel::ViewModel m = Model();
    m.WarleaderSprite = "WarleaderImmortals";
    p.Init(m);
    EXPECT_EQ(SpriteOf(p.warleaderIcon), "WarleaderImmortals");
    EXPECT_FALSE(Shown(p.awardIcon.Get()));
    // Init alone must not begin the sequence; Show has not been called.
    EXPECT_FALSE(p.IsSequenceStarted());
}

// Follows the sound over three screens: a building reward plays it, the level screen does not, a
// general award plays it again.
TEST_F(AwardsPanelTest, RewardScreensPlayTheRewardSound) {
    UI::AwardsPanel& p = MakePanel(config);
    UI::AwardsPanel::ViewModel m = Model();
    m.BuildingsRewards = std::vector{BuildingType::Tent};
    m.AwardsData = std::vector{AwardData{AwardType::PVPUnlocked, 0, 0.0f}};
    Start(p, m);
    EXPECT_TRUE(IsPlaying(*audio, p.rewardSound));
    // Stopped by hand, so the later checks hear a new start and not the rest of the first one.
    audio->Stop(p.rewardSound);
    Tap();  // level screen: no sound
    EXPECT_FALSE(IsPlaying(*audio, p.rewardSound));
    // Without this the next tap would complete the bar and the award screen would not come up.
    FinishFill(p);
    Tap();
    EXPECT_TRUE(IsPlaying(*audio, p.rewardSound));
}

TEST_F(AwardsPanelTest, AwardWithoutViewConfigFailsWithItsMessageAndTheNextTapMovesOn) {
    // A copy is cut down, since the shared config is const and must stay whole.
    auto partial = std::make_shared<Awards::AwardsViewConfig>(*config);
    std::erase_if(partial->awardsViewMap,
                  [](const Awards::AwardViewConfig& e) { return e.AwardType == AwardType::StartGold; });
    UI::AwardsPanel& p = MakePanel(partial);
    UI::AwardsPanel::ViewModel m = Model();
    // StartGold is the award whose entry was just removed, so its screen has no text or icon to
    // draw on.
    m.WarleaderAwardsData = std::vector{AwardData{AwardType::StartGold, 30, 0.0f}};
    Start(p, m);
    FinishFill(p);
    // Capturing starts just before the tap that brings up the award without an entry.
    LogCapture log;
    Tap();
    EXPECT_TRUE(log.HasError(Awards::AwardsViewConfig::kMissingMessage));
    // The failed screen still holds its place in the sequence: it takes one more tap to finish.
    EXPECT_EQ(finished, 0);
    Tap();
    EXPECT_EQ(finished, 1);
}

// NextStep moves on without input. The second call comes with no frame run since the level screen
// appeared, so unlike a tap it does not stop to complete the bar.
TEST_F(AwardsPanelTest, ControllerMayStepTheSequenceItself) {
    UI::AwardsPanel& p = MakePanel(config);
    UI::AwardsPanel::ViewModel m = Model();
    m.UnitsRewards = std::vector{UnitType::Knight2};
    Start(p, m);
    p.NextStep();
    EXPECT_EQ(Screen(p), "[victory][avatar][level 2]");
    p.NextStep();
    EXPECT_EQ(finished, 1);
}

TEST_F(AwardsPanelTest, RewardWithoutConfigurationIsReportedAndShownByItsTypeName) {
    UI::AwardsPanel& p = MakePanel(config);
    UI::AwardsPanel::ViewModel m = Model();
    // Neither type is known to the lookups set in MakePanel, so both take the nullopt path.
    m.BuildingsRewards = std::vector{BuildingType::MageTower};
    m.UnitsRewards = std::vector{UnitType::AxeGirl3};
    // Must exist before Start, because the first reward is looked up when the first screen comes.
    LogCapture log;
    Start(p, m);
    EXPECT_TRUE(log.HasError("no building configuration for MageTower"));
    // No icon tag appears. A building falls back to its plain type name, while a unit's name has
    // the level split off, as in "AxeGirl lvl 3".
    EXPECT_EQ(Screen(p), "[victory] MageTower" + kUnlocked);
    Tap();
    EXPECT_TRUE(log.HasError("no unit configuration for AxeGirl3"));
    EXPECT_EQ(Screen(p), "[victory] AxeGirl lvl 3" + kUnlocked);
}

TEST_F(AwardsPanelTest, CloseHidesAvatarBarAndPanel) {
    UI::AwardsPanel& p = MakePanel(config);
    // With no rewards the level screen comes first, so avatar and bar are both up when Close is
    // called.
    Start(p, Model());
    p.Close();
    EXPECT_FALSE(p.gameObject().activeSelf());
    // Bar and avatar are checked by their own switches; hiding the panel around them would not be
    // enough.
    EXPECT_FALSE(p.progressBar->activeSelf());
    EXPECT_FALSE(p.avatarAnimator->gameObject().activeSelf());
}

TEST_F(AwardsPanelTest, CloseDuringTheOpeningDelayShowsNoScreenLater) {
    UI::AwardsPanel& p = MakePanel(config);
    LogCapture log;
    p.Init(Model());
    p.Show();
    // Four steps are a quarter of a second, inside the one-second delay.
    Step(4, kStep);
    p.Close();
    // Runs well past the moment when the first screen would have come, to show that Close
    // cancelled it and that nothing logged an error.
    Step(kFramesPerSecond * 2, kStep);
    EXPECT_FALSE(p.IsSequenceStarted());
    EXPECT_FALSE(p.gameObject().activeSelf());
    EXPECT_TRUE(log.Errors().empty());
}

// The panel is added to an empty object, so no widget reference and no lookup is set. The sequence
// must still run its three screens, the level and two awards, and finish.
TEST_F(AwardsPanelTest, PanelWithoutWidgetsReportsEachOnceAndStillFinishes) {
    GameObject& object = World::CreateGameObject("BarePanel");
    UI::AwardsPanel& p = object.AddComponent<UI::AwardsPanel>();
    p.OnFinish.Subscribe([this] { ++finished; });
    UI::AwardsPanel::ViewModel m = Model();
    m.AwardsData = std::vector{AwardData{AwardType::PVPUnlocked, 0, 0.0f}, AwardData{AwardType::StartGold, 5, 0.0f}};
    LogCapture log;
    Start(p, m);
    // Three taps should do; the cap of six keeps a stuck panel from looping for ever.
    for (int i = 0; i < 6 && finished == 0; ++i) {
        FinishFill(p);
        Tap();
    }
    // Closed before the errors are read, so a second report made while closing would be counted as
    // well.
    p.Close();
    EXPECT_EQ(finished, 1);
    const std::vector<std::string> errors = log.Errors();
    for (const char* field : {"warleaderIcon", "lightImage", "awardIcon", "victoryImage", "text", "experienceLabel",
                              "progressBarImage", "progressBar", "avatarAnimator"}) {
        SCOPED_TRACE(field);
        // Colon and trailing words fence the name in, so "progressBar" does not also match the
        // message for "progressBarImage".
        const std::string fragment = std::string(": ") + field + " is not set";
        EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                                [&](const std::string& e) { return e.find(fragment) != std::string::npos; }),
                  1);
    }
}

// A non-zero whole value wins, even a negative one; otherwise the fraction is used with one
// decimal; with both at zero the message keeps its placeholder.
TEST(AwardsPanelText, AwardMessageTakesTheValueThenTheTenthsThenNothing) {
    struct Case {
        const char* message;
        AwardData award;
        const char* expected;
    };
    // Decimals are cut, not rounded: 12.75 gives 12.7. The placeholder is replaced as plain text,
    // not as a format string, so "{{0}}" becomes "{4}" and "{1}" is left alone.
    const Case cases[] = {
        {"Max mana +{0}", {AwardType::MaxMana, 10, 0.0f}, "Max mana +10"},
        {"Regen +{0}", {AwardType::ManaRestore, 0, 0.25f}, "Regen +0.2"},
        {"Regen +{0}", {AwardType::ManaRestore, 0, 1.5f}, "Regen +1.5"},
        {"Regen +{0}", {AwardType::ManaRestore, 0, 0.1f}, "Regen +0.1"},
        {"Regen +{0}", {AwardType::ManaRestore, 0, 12.75f}, "Regen +12.7"},
        {"Regen {0}", {AwardType::ManaRestore, 0, -0.5f}, "Regen -0.5"},
        {"Interval {0} s", {AwardType::GoldIncomeDelay, -1, 0.0f}, "Interval -1 s"},
        {"Both {0}", {AwardType::ManaRestore, 3, 0.5f}, "Both 3"},
        {"Nothing {0}", {AwardType::MaxMana, 0, 0.0f}, "Nothing {0}"},
        {"Duels unlocked!", {AwardType::PVPUnlocked, 7, 0.0f}, "Duels unlocked!"},
        {"{1} and {{0}} and {0}", {AwardType::MaxMana, 4, 0.0f}, "{1} and {4} and 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        Awards::AwardViewConfig view;
        view.Message = c.message;
        EXPECT_EQ(UI::AwardsPanel::AwardText(view, c.award), c.expected);
    }
}

// Works from the type's name alone, with no panel and no configuration: FallenSoul1 becomes
// "FallenSoul lvl 1" plus the suffix.
TEST(AwardsPanelText, UnitRewardSplitsTheLevelDigitOff) {
    EXPECT_EQ(UI::AwardsPanel::UnitRewardText(UnitType::Knight2), "Knight lvl 2" + kUnlocked);
    EXPECT_EQ(UI::AwardsPanel::UnitRewardText(UnitType::FallenSoul1), "FallenSoul lvl 1" + kUnlocked);
    EXPECT_EQ(UI::AwardsPanel::UnitRewardText(UnitType::Ballista1), "Ballista lvl 1" + kUnlocked);
}
