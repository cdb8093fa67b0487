#pragma once

#include "match/base_game_scene_controller.h"

namespace Torvane {

/// What the wave scene needs of the popup that shows the level number.
class ILevelIdPopup {
public:
    virtual ~ILevelIdPopup() = default;
    virtual void SetLevelLabel(int level) = 0;
};

/// A wave level scene's controller: as the base, and the level number shows `delay`
/// seconds after the start.
class WavesSceneController : public BaseGameSceneController {
public:
    float delay = 1.0f;  // seconds, editor setting

    void Start() override;

private:
    Engine::Routine ShowLevelId();

    Engine::Ref<ILevelIdPopup> levelIdPopup;
};

}  // namespace Torvane
