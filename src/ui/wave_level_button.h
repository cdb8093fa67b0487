#pragma once

#include "engine/behaviour.h"
#include "engine/ref.h"

namespace Torvane::Engine {
class Button;
class Text;
}  // namespace Torvane::Engine

namespace Torvane::UI {

class WavesLevelsLayout;

/// One level of the level list; a press starts it.
class WaveLevelButton : public Engine::Behaviour {
public:
    Engine::Ref<WavesLevelsLayout> wavesLevelsLayout;
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Text> levelLabel;

    int LevelId() const { return levelId; }
    /// Also writes the label.
    void SetLevelId(int id);

    void Start() override;
    void OnDestroy() override;

private:
    void OnClick();

    int levelId = 0;
    bool listening = false;
};

}  // namespace Torvane::UI
