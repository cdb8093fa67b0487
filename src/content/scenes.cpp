/*
 * Fills the engine's scene registry with scene names and the functions that build them, in an
 * order that matters for the first two. Names without content get a builder that logs a line and
 * creates nothing.
 */
#include "content/scenes.h"

#include <string>

#include "content/arena_scene.h"
#include "content/duel_launcher.h"
#include "content/launch_scene.h"
#include "content/main_scene.h"
#include "content/render_check_scene.h"
#include "content/tower_defense_scene.h"
#include "core/state/pve_state.h"
#include "engine/core/debug.h"
#include "engine/core/scene_registry.h"

namespace Torvane::Content {

namespace {
// Scenes whose builders arrive with the subsystems that fill them.
Engine::SceneBuilder Unbuilt(std::string name) {
    // The name is captured by value, because the builder outlives the loop variable it came from.
    return [name] { Engine::Debug::Log("scene {} has no content in this build yet", name); };
}
}  // namespace

void RegisterScenes() {
    // Launch is registered first, so finding it means an earlier call did the work and this one
    // adds nothing.
    if (Engine::SceneRegistry::IndexOf("Launch") >= 0) return;
    Engine::SceneRegistry::Register("Launch", BuildLaunchScene);
    for (const char* name : {"MainMenu", "TutorialScene"})
        Engine::SceneRegistry::Register(name, Unbuilt(name));
    Engine::SceneRegistry::Register(MainScene::kSceneName, MainScene::Build);
    Engine::SceneRegistry::Register(DuelLauncher::kSceneName, DuelLauncher::Build);
    Engine::SceneRegistry::Register(ArenaScene::kSceneName, ArenaScene::Build);
    for (int level = 1; level <= kCampaignLevelCount; ++level) {
        std::string name = Core::State::PVEState::SceneName(level);
        Engine::SceneRegistry::Register(name, Unbuilt(name));
    }
    Engine::SceneRegistry::Register("RenderCheck", RenderCheckScene::Build);
    Engine::SceneRegistry::Register(TowerDefenseScene::kSceneName, TowerDefenseScene::Build);
}

}  // namespace Torvane::Content
