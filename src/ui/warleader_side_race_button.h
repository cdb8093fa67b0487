#pragma once

#include "engine/math/vector3.h"
#include "ui/warleader_base_race_button.h"

namespace Torvane::Engine {
class Button;
}

namespace Torvane {

/// A small race button at the side of the warleader window: pressed, it announces its race;
/// it is enlarged and lit while its race is the chosen one.
class WarleaderSideRaceButton : public WarleaderBaseRaceButton {
public:
    float sizeMultiplier = 1.1f;
    Engine::Ref<Engine::Button> button;  // bound to OnPressed

    bool IsActive() const { return isActive; }

    void Init(const RaceConfig* config, WarleaderRaceHolder* holder) override;
    /// With at most one finger down and its race not chosen already: announces its race.
    void OnPressed();
    void OnRaceChanged(const RaceChosenEvent& event) override;

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Vector3 startSize{1.0f, 1.0f, 1.0f};
    bool isActive = false;
};

}  // namespace Torvane
