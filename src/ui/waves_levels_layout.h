#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/prefab.h"
#include "engine/ref.h"

namespace Torvane::Engine {
class Transform;
}

namespace Torvane::UI {

class IWaveGameStarter;
class WaveLevelButton;

/// The campaign as a plain list: a button per wave level, ordered by level id, each
/// starting its level as the map's points do (whatever its status).
class WavesLevelsLayout : public Engine::Behaviour {
public:
    // Editor fields.
    Engine::Ref<IWaveGameStarter> mainMenuLayout;
    Engine::Prefab buttonTemplate;  // a WaveLevelButton
    Engine::Ref<Engine::Transform> layout;  // the buttons go under it

    /// Makes the level with this id the current one and starts it.
    void StartLevel(int levelId);
    const std::vector<WaveLevelButton*>& Buttons() const { return buttons; }

    /// One button per wave level of the game context.
    void Awake() override;

private:
    std::vector<WaveLevelButton*> buttons;  // under `layout`, alive with it
};

}  // namespace Torvane::UI
