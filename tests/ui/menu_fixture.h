/*
 * Launches the whole game inside a test and drives its menu with a scripted touch source.
 * StartGame installs the services and the input, loads the launch scene and steps frames until the
 * menu is up. The other helpers then look widgets up by path, queue touches at their centres and
 * step enough frames for the menu to react. A campaign record has to be written before StartGame
 * to affect what the menu unlocks.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "analytics/analytics_log.h"
#include "content/scenes/main_menu_scene.h"
#include "content/scenes/menu_script.h"
#include "content/scenes/scenes.h"
#include "core/pref_keys.h"
#include "core/state/app_state_controller.h"
#include "engine/core/input.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/scene_manager.h"
#include "engine/input/scripted_input_source.h"
#include "match/game_assets.h"
#include "match/match_services.h"
#include "progression/progression_services.h"
#include "support/game_fixture.h"
#include "support/paths.h"

namespace Torvane::Testing {

/// The game started as the executable starts it, up to its main menu, with a scripted
/// pointer; widgets are found on screen by their names as menu scripts find them.
class MenuFixture : public GameFixture {
protected:
    /// The campaign record of a player who has played the first `levels` levels.
    static void PlayedCampaignLevels(int levels) {
        // Builds the record as JSON for all 20 levels. With levels = 4, ids 1 to 4 get status 1
        // and ids 5 to 20 get status 2; the comma goes before each entry but the first.
        std::string record;
        for (int id = 1; id <= 20; ++id)
            record.append(fmt::format("{}{{\"LevelId\":{},\"LevelStatus\":{}}}", id > 1 ? "," : "", id,
                                      id <= levels ? 1 : 2));
        Engine::PlayerPrefs::SetString(Core::PrefKeys::CampaignData,
                                       fmt::format("{{\"CampaignLevelDatas\":[{}]}}", record));
    }

    /// Launches and steps until the menu has loaded and settled.
    void StartGame() {
        // Assets, services, scenes and the input source are all in place before the launch scene
        // loads, since that scene starts running with the first steps.
        InstallAnalytics();
        GameAssets::Load(SourceDir() / "assets");
        Services::InstallProgressionServices();
        InstallMatchServices();
        Content::MainMenuScene::InstallServices();
        Content::RegisterScenes();
        input = std::make_shared<Engine::ScriptedInputSource>();
        Engine::Input::SetSource(input);
        Engine::SceneManager::LoadSceneAsync("Launch");
        // The limit of 600 frames turns a launch that never reaches the menu into a failed
        // assertion instead of an endless loop.
        for (int frame = 0; frame < 600 && Engine::SceneManager::GetActiveSceneName() != "MainMenu"; ++frame) Step();
        Step(40);
        ASSERT_EQ(Engine::SceneManager::GetActiveSceneName(), "MainMenu");
    }

    // Throws with the path in the message when nothing is found, so a mistyped or hidden widget
    // fails the test by name. Use IsShown where absence is a valid answer.
    static Engine::RectTransform& Shown(std::string_view path) {
        Engine::RectTransform* rect = Content::MenuScriptRunner::FindShown(path);
        if (!rect) throw std::runtime_error("no widget \"" + std::string(path) + "\" on screen");
        return *rect;
    }
    static bool IsShown(std::string_view path) { return Content::MenuScriptRunner::FindShown(path) != nullptr; }
    static Engine::Vector2 CenterOf(std::string_view path) { return Shown(path).GetWorldRect().center(); }

    void Tap(std::string_view path) {
        input->Tap(CenterOf(path));
        Step(3);
    }
    void Drag(std::string_view from, std::string_view to) {
        // Both centres are read before the drag begins. The 26 frames outlast its 20 steps,
        // leaving time for the drop to take effect.
        input->Drag(CenterOf(from), CenterOf(to), 20);
        Step(26);
    }
    static std::string StateName() {
        auto* states = Core::State::AppStateController::I();
        return states && states->CurrentState() ? states->CurrentState()->Name() : "none";
    }

    // Null until StartGame creates it; shared with Engine::Input, which reads the touches queued
    // here.
    std::shared_ptr<Engine::ScriptedInputSource> input;
};

}  // namespace Torvane::Testing
