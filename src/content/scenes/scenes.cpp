/*
 * Fills the engine's scene registry and does the setup that comes before any scene. Scenes with a
 * builder are registered with it, while the menu, the tutorial and the campaign levels get a
 * placeholder that only logs.
 */
#include "content/scenes/scenes.h"

#include <string>

#include "content/harness/arena_scene.h"
#include "content/harness/render_check_scene.h"
#include "content/prefabs/battle_prefabs.h"
#include "content/scenes/duel_launcher.h"
#include "content/scenes/launch_scene.h"
#include "content/scenes/main_scene.h"
#include "core/state/pve_state.h"
#include "engine/core/debug.h"
#include "engine/core/scene_registry.h"
#include "match/game_assets.h"

namespace Torvane::Content {

namespace {
// Scenes whose builders arrive with the subsystems that fill them.
Engine::SceneBuilder Unbuilt(std::string name) {
    // The name is captured by value because the builder is called long after the argument is gone.
    return [name] { Engine::Debug::Log("scene {} has no content in this build yet", name); };
}
}  // namespace

void RegisterScenes() {
    // Launch is the first one registered, so finding it means an earlier call has done the work.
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
}

bool PrepareGameData(const std::filesystem::path& assetsRoot) {
    RegisterBattlePrefabs();
    // A failed load does not stop the setup: the scenes are registered all the same and the caller
    // learns of it from the result.
    const bool loaded = GameAssets::Load(assetsRoot);
    RegisterScenes();
    return loaded;
}

}  // namespace Torvane::Content
