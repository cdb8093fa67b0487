#pragma once

#include <memory>
#include <optional>

#include "engine/core/behaviour.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Torvane::Engine {
class ScriptedInputSource;
}

namespace Torvane::Content {

/// Plays the tower-defence sample through scripted input, as a person would: whenever it can
/// pay for a tower, drags one from the build bar onto the next free site along the waves'
/// way (the middle of the field first, the front rows first). Towers are drawn from
/// Engine::Random, so a seed plays the same match.
class TowerDefenseAutoplayer : public Engine::Behaviour {
public:
    static constexpr float kThinkSeconds = 1.0f;  // game time between two decisions
    static constexpr int kDragFrames = 8;
    static constexpr int kColumnOrder[] = {2, 3, 1, 4};  // of a row of six sites: the middle first
    static constexpr int kRows = 4;

    void Awake() override;
    void Update() override;

    int TowersDragged() const { return towersDragged; }

private:
    bool TryBuild();
    std::optional<Engine::Vector2> OnScreen(Engine::Vector3 world) const;

    std::shared_ptr<Engine::ScriptedInputSource> input;
    float thinkTimer = 2.0f;  // the interface shows shortly after the load
    int nextSite = 0;
    int towersDragged = 0;
};

}  // namespace Torvane::Content
