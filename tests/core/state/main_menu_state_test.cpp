/*
 * Drives an app state controller into the main menu state, through a race choice, and out again.
 * The fixture registers a scene whose builder puts a fake music player into the current state's
 * manager holder, which is where the menu state gets it from. The test then publishes a race on
 * the event bus and changes state once more, expecting the first player to be told to stop exactly
 * once.
 */
#include "core/state/main_menu_state.h"

#include <memory>

#include <gtest/gtest.h>

#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/race_chosen_event.h"
#include "core/scene_manager.h"
#include "core/state/app_state_controller.h"
#include "core/state/i_menu_music_player.h"
#include "data/race_config.h"
#include "engine/core/behaviour.h"
#include "engine/core/scene_registry.h"
#include "engine/core/world.h"
#include "support/game_fixture.h"

namespace Torvane {
namespace {

class FakeMusic : public Engine::Behaviour, public Core::State::IMenuMusicPlayer {
public:
    void StopMusicRoutines() override { ++stops; }
    int stops = 0;
};

class MainMenuStateTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The builder uses the current state of the AppStateController, so a state must already be
        // current when the scene is built.
        Engine::SceneRegistry::Register("MainMenu", [this] {
            music = &Engine::World::CreateGameObject("Music").AddComponent<FakeMusic>();
            Core::State::AppStateController::I()->CurrentState()->GetManagerHolder().AddManager(music);
        });
        Engine::GameObject& app = Engine::World::CreateGameObject("App");
        states = &app.AddComponent<Core::State::AppStateController>();
        app.AddComponent<SceneManager>();
    }
    Core::State::AppStateController* states = nullptr;
    FakeMusic* music = nullptr;
};

TEST_F(MainMenuStateTest, RemembersTheChosenRaceAndStopsTheMusicPlayersRoutinesOnExit) {
    states->ChangeState(std::make_unique<Core::State::MainMenuState>());
    Step(8);
    auto* menu = dynamic_cast<Core::State::MainMenuState*>(states->CurrentState());
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(menu->MusicPlayer(), music);
    RaceConfig immortals;
    immortals.raceName = "Immortals";
    RaceChosenEvent chosen;
    chosen.SetUserConfig(&immortals);
    Core::EventsBus::EventBusController::I().Bus().Publish(chosen);
    EXPECT_EQ(menu->ChosenRaceConfig(), &immortals);

    // The second state change may build the scene again and overwrite `music`, so the first player
    // is kept aside to count its own stops.
    FakeMusic* first = music;
    states->ChangeState(std::make_unique<Core::State::MainMenuState>());
    EXPECT_EQ(first->stops, 1);
}

}  // namespace
}  // namespace Torvane
