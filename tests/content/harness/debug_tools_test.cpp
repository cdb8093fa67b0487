/*
 * The debug panel and the camera speed panel are tested in a running sandbox match, partly by
 * calling the panels directly and partly by tapping their buttons with scripted input. Setup
 * switches the tools on before the scene is built, starts the match and then finds both panels in
 * the world. The tests cover showing and hiding, spawning and killing units, gold, mana and game
 * speed, and camera values that take effect only once saved. The tool flag, the saved camera
 * speeds and the time scale are global, so teardown puts them back.
 */
#include "content/harness/debug_tools.h"

#include <memory>
#include <string>
#include <vector>

#include "core/events_bus/events/unit_died_event.h"

#include <gtest/gtest.h>

#include "content/harness/sandbox_fixture.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/input/scripted_input_source.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "player/camera_key_pan.h"
#include "player/camera_speed_session.h"
#include "player/gold_manager.h"
#include "player/player_stats.h"
#include "player/user_controller.h"
#include "ui/camera_speed_panel.h"
#include "ui/debug_panel.h"
#include "units/castles_pos_provider.h"

namespace Torvane {
namespace {

using Content::BattleSandbox;
using Content::BattleSandboxScene;
using Content::DebugTools;
using Engine::Vector3;

class DebugToolsTest : public Testing::SandboxFixture {
protected:
    void SetUp() override {
        SandboxFixture::SetUp();
        input = std::make_shared<Engine::ScriptedInputSource>();
        Engine::Input::SetSource(input);
        // The flag has to be set before Build, because that is when the panels are made; a Build
        // with the flag off adds none.
        DebugTools::SetEnabled(true);
        scene = BattleSandbox::Build();
        Step(1);
        // The building list may be empty, as these tests place no buildings.
        scene.userController->Init(*userSet, {});
        scene.userController->StartGame();
        Step(1);
        // at(0) throws when no panel exists, so setup fails here instead of leaving a null pointer
        // for the tests.
        panel = Engine::World::FindObjectsOfType<UI::DebugPanel>(true).at(0);
        cameraPanel = Engine::World::FindObjectsOfType<UI::CameraSpeedPanel>(true).at(0);
    }
    void TearDown() override {
        // These settings outlive the scene. Left alone, a raised time scale or saved camera speed
        // would leak into the next test.
        DebugTools::SetEnabled(false);
        CameraSpeedSession::Clear();
        Engine::Time::SetTimeScale(1.0f);
        SandboxFixture::TearDown();
    }

    // Presses the panel's button labelled `text` as a person would.
    void Press(const Engine::GameObject& root, const std::string& text) {
        // Buttons are matched by the name of their game object, which has to equal the text. An
        // unknown name is recorded as a failure and the test goes on.
        for (Engine::Button* button : root.GetComponentsInChildren<Engine::Button>(true))
            if (button->gameObject().name == text) {
                // The tap goes to the middle of the button's rectangle through the normal input
                // path, so a button on a hidden panel cannot be expected to react. Callers show
                // the panel first.
                input->Tap(static_cast<Engine::RectTransform&>(button->transform()).GetWorldRect().center());
                while (!input->idle()) Step(1);
                // One more frame after the script has run out, so the click's effect is in place
                // when Press returns.
                Step(1);
                return;
            }
        ADD_FAILURE() << "no button " << text;
    }

    int Living(Team team) const {
        int living = 0;
        // Each unit adds 1 or 0: it must be alive and on the given team. Dead units whose objects
        // still exist are thus left out.
        for (const Unit* unit : Engine::World::FindObjectsOfType<Unit>(false)) living += unit->Alive() && unit->Team() == team;
        return living;
    }

    std::shared_ptr<Engine::ScriptedInputSource> input;
    BattleSandboxScene scene;
    // Both panels belong to the world and are only looked up here, so the pointers hold no longer
    // than the scene does.
    UI::DebugPanel* panel = nullptr;
    UI::CameraSpeedPanel* cameraPanel = nullptr;
};

TEST_F(DebugToolsTest, TheToolsComeOnlyWithTheFlagAndHideBehindTheirKeys) {
    EXPECT_FALSE(panel->Shown());
    EXPECT_FALSE(cameraPanel->Shown());
    input->KeyPress(Engine::KeyCode::F4);
    // A scripted key needs a few frames to be pressed, noticed and released before the result can
    // be read.
    Step(3);
    EXPECT_TRUE(panel->Shown());
    EXPECT_FALSE(cameraPanel->Shown());
    // The two keys are queued one after the other, hence the longer wait. F5 opens its panel while
    // F4 closes the other, so neither key affects the other's panel.
    input->KeyPress(Engine::KeyCode::F5);
    input->KeyPress(Engine::KeyCode::F4);
    Step(5);
    EXPECT_FALSE(panel->Shown());
    EXPECT_TRUE(cameraPanel->Shown());

    DebugTools::SetEnabled(false);
    // The panel from setup is still in the world, so the test compares counts before and after the
    // second Build instead of expecting zero.
    const std::size_t before = Engine::World::FindObjectsOfType<UI::DebugPanel>(true).size();
    BattleSandbox::Build();
    EXPECT_EQ(Engine::World::FindObjectsOfType<UI::DebugPanel>(true).size(), before);
}

TEST_F(DebugToolsTest, EveryUnitKindSpawnsForEitherSideInFrontOfItsCastleAndKillAllTakesThemAll) {
    ASSERT_GE(panel->unitConfigs.size(), 20u);
    const CastlesPosProvider* places = CastlesPosProvider::I();
    // Team2 comes first because that is the side the panel starts on. The order must follow
    // SwitchTeam at the end of each round.
    for (Team team : {Team::Team2, Team::Team1}) {
        const Vector3 castle = (team == Team::Team1 ? places->userCastlePos : places->botCastlePos)->position();
        for (std::size_t i = 0; i < panel->unitConfigs.size(); ++i) {
            Unit* unit = panel->SpawnUnit();
            ASSERT_NE(unit, nullptr) << panel->ChosenUnit()->assetName();
            EXPECT_EQ(unit->Team(), team);
            EXPECT_NEAR(Vector3::Distance(unit->transform().position(), castle), UI::DebugPanel::kSpawnDistance, 0.5f);
            // One step per unit kind brings the choice round to the first again, which the second
            // side's round relies on.
            panel->NextUnit(1);
        }
        panel->SwitchTeam();
    }
    EXPECT_EQ(panel->ChosenTeam(), Team::Team2) << "the side went there and back";
    // One spawn per kind and side, so 20 kinds would give 40. The units must reach the same list
    // as those made by buildings.
    EXPECT_EQ(spawned.size(), 2 * panel->unitConfigs.size()) << "announced as produced units";
    // Spawning above worked with the panel hidden, but the button below has to be on screen to be
    // tapped.
    panel->Toggle();
    std::vector<std::string> paid;
    Core::EventsBus::EventBusController::I().Bus().Subscribe<UnitDiedEvent>(
        Engine::Delegate<void(const UnitDiedEvent&)>([&paid](const UnitDiedEvent& e) {
            // The name is copied out during the event, because the unit may be gone by the time
            // the list is compared.
            if (e.Unit->IsGivingMoney()) paid.push_back(e.Unit->gameObject().name);
        }));
    Press(*panel->panel, "kill all");
    Step(2);
    EXPECT_EQ(Living(Team::Team1), 0);
    EXPECT_EQ(Living(Team::Team2), 0);
    // No bounty for a debug kill, but for the ballista, which always pays its killer.
    EXPECT_EQ(paid, (std::vector<std::string>{"Unit/Ballista1", "Unit/Ballista1"}));
}

TEST_F(DebugToolsTest, GoldManaAndSpeedFollowTheButtons) {
    panel->Toggle();
    Engine::GameObject& root = *panel->panel;
    const int gold = scene.goldManager->UserGoldAmount();
    PlayerStats& stats = *scene.userController->PlayerStats();
    const float mana = stats.mana;
    Press(root, "+500 gold");
    Press(root, "+50 mana");
    EXPECT_EQ(scene.goldManager->UserGoldAmount(), gold + UI::DebugPanel::kGold);
    // Only a lower bound, with a little slack, since mana may change while the taps run their
    // frames. Gold is compared exactly.
    EXPECT_GE(stats.mana, mana + UI::DebugPanel::kMana - 0.01f);

    // Expected scale after each press from the normal speed of 1. The third press must stay at 4,
    // the upper limit.
    const float speeds[] = {2.0f, 4.0f, 4.0f};
    for (float speed : speeds) {
        Press(root, "faster");
        EXPECT_FLOAT_EQ(Engine::Time::timeScale(), speed);
    }
    // Halving from 4 gives 2, 1, 0.5 and 0.25 after four presses, so the last two check that the
    // speed stops at its lower limit.
    for (int i = 0; i < 6; ++i) Press(root, "slower");
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.25f);
    EXPECT_EQ(panel->speedLabel->PlainText(), "0.25x");
}

TEST_F(DebugToolsTest, SavedCameraSpeedsDriveTheKeyboardPanForTheRun) {
    CameraKeyPan* pan = scene.userController->gameObject().GetComponent<CameraKeyPan>();
    ASSERT_NE(pan, nullptr);
    EXPECT_FALSE(pan->Locked());
    cameraPanel->Toggle();
    Engine::GameObject& root = *cameraPanel->panel;
    const float shipped = cameraPanel->Editing().speed;
    // Four steps add 2, so one step is worth 0.5.
    for (int i = 0; i < 4; ++i) cameraPanel->Change(UI::CameraSpeedPanel::Field::Speed, 1);  // +2 units/s
    EXPECT_FLOAT_EQ(cameraPanel->Editing().speed, shipped + 2.0f);
    EXPECT_TRUE(cameraPanel->Unsaved());
    // Edits stay in the panel until they are saved; the pan still gets its shipped speed.
    EXPECT_FLOAT_EQ(CameraSpeedSession::Effective(pan->settings).speed, shipped) << "nothing holds before saving";
    Press(root, "save");
    EXPECT_FLOAT_EQ(CameraSpeedSession::Effective(pan->settings).speed, shipped + 2.0f);

    // Held for half a second: under the boost's time, at the saved speed.
    const float z = scene.cameraRig->position().z;
    input->KeyDown(Engine::KeyCode::RightArrow);
    // 31 frames are stepped but 30 are counted as movement. At a saved speed of 12 the rig should
    // move 12 * 30 / 60 = 6 units.
    Step(31);
    input->KeyUp(Engine::KeyCode::RightArrow);
    Step(1);
    EXPECT_NEAR(scene.cameraRig->position().z - z, (shipped + 2.0f) * 30.0f / 60.0f, 0.1f);

    Press(root, "as shipped");
    // The button drops the saved values and also resets the ones being edited, so panel and pan
    // agree again.
    EXPECT_FALSE(CameraSpeedSession::HasSaved());
    EXPECT_FLOAT_EQ(cameraPanel->Editing().speed, shipped);
}

TEST_F(DebugToolsTest, EveryCameraValueStepsWithinItsLimits) {
    UI::CameraSpeedPanel& panel = *cameraPanel;
    using Field = UI::CameraSpeedPanel::Field;
    for (int f = 0; f < UI::CameraSpeedPanel::kFieldCount; ++f) {
        const auto field = static_cast<Field>(f);
        const UI::CameraSpeedPanel::Range range = UI::CameraSpeedPanel::RangeOf(field);
        // Far more steps than a range should need, so the value must come to rest at its maximum.
        // The way down takes twice as many, enough to cross the range and press against the
        // minimum.
        for (int i = 0; i < 2000; ++i) panel.Change(field, 1);
        const CameraMoverSettings& up = panel.Editing();
        // The entries must stand in the order of Field, because f indexes them directly: f = 1
        // reads speed here and in the lower array. A new field needs an entry in both. The values
        // are copied, so the steps down do not alter them.
        const float top[] = {up.screenSensibility, up.speed, up.timeUntillBoost, up.boostedSpeed};
        EXPECT_FLOAT_EQ(top[f], range.max) << UI::CameraSpeedPanel::NameOf(field);
        for (int i = 0; i < 4000; ++i) panel.Change(field, -1);
        const CameraMoverSettings& down = panel.Editing();
        const float bottom[] = {down.screenSensibility, down.speed, down.timeUntillBoost, down.boostedSpeed};
        EXPECT_FLOAT_EQ(bottom[f], range.min) << UI::CameraSpeedPanel::NameOf(field);
    }
}

}  // namespace
}  // namespace Torvane
