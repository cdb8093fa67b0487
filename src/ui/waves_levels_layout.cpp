/*
 * Builds one button per wave level and starts the level whose button is pressed. Awake reads the
 * levels from the game context and gives each button its id and a reference to this list. A press
 * comes back to StartLevel, which looks the id up in the context again, makes that level current
 * and calls the game starter.
 */
#include "ui/waves_levels_layout.h"

#include <algorithm>

#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "match/game_context.h"
#include "ui/i_wave_game_starter.h"
#include "ui/wave_level_button.h"

namespace Torvane::UI {

void WavesLevelsLayout::Awake() {
    const GameContext* context = GameContext::I();
    if (!context) {
        Engine::Debug::LogError("WavesLevelsLayout '{}': no game context; the list is empty", name());
        return;
    }
    if (buttonTemplate.empty()) {
        Engine::Debug::LogError("WavesLevelsLayout '{}': no buttonTemplate; the list is empty", name());
        return;
    }
    // Only the ids are copied and sorted, so the context keeps its own order: levels 3, 1, 2 give
    // buttons 1, 2, 3.
    std::vector<int> ids;
    for (const Data::WavesLevelConfigData& level : context->WaveLevelsData()) ids.push_back(level.LevelId);
    std::sort(ids.begin(), ids.end());
    Engine::Transform* parent = layout ? layout.Get() : &transform();
    for (int id : ids) {
        Engine::GameObject& object = Engine::World::Instantiate(buttonTemplate, parent);
        auto* button = object.GetComponentInChildren<WaveLevelButton>(true);
        if (!button) {
            Engine::Debug::LogError("WavesLevelsLayout '{}': buttonTemplate '{}' has no WaveLevelButton", name(),
                                    buttonTemplate.name());
            // Every button comes from the same template, so the loop ends here instead of
            // repeating the error for each level.
            return;
        }
        // Without this reference a press on the button does nothing.
        button->wavesLevelsLayout = this;
        button->SetLevelId(id);
        buttons.push_back(button);
    }
}

void WavesLevelsLayout::StartLevel(int levelId) {
    GameContext* context = GameContext::I();
    if (!context) return;
    for (const Data::WavesLevelConfigData& level : context->WaveLevelsData())
        if (level.LevelId == levelId) {
            // StartWaveGame takes no level, so the context must hold the chosen one before the
            // call.
            context->SetWaveConfigLevel(level);
            if (IWaveGameStarter* starter = mainMenuLayout.Get())
                starter->StartWaveGame();
            else
                Engine::Debug::LogError("WavesLevelsLayout '{}': mainMenuLayout is not set; level {} is not started",
                                        name(), levelId);
            return;
        }
    Engine::Debug::LogError("WavesLevelsLayout '{}': no wave level with LevelId {}", name(), levelId);
}

}  // namespace Torvane::UI
