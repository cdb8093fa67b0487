#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"

namespace Torvane::Engine {
class Image;
class RectTransform;
}  // namespace Torvane::Engine

namespace Torvane::Core {

class UnitSpawnController;

/// The spawn countdown bar: fills up as the spawn clock runs towards its next tick, with an
/// optional marker riding along the bar. Hidden on the opponent's side.
class Timer : public Engine::Behaviour {
public:
    Engine::Image* image = nullptr;            // editor: the filled bar
    Engine::RectTransform* bar = nullptr;      // editor: the bar's rect; the image's when unset
    Engine::RectTransform* marker = nullptr;   // editor; may be absent

    void Start() override;
    void Update() override;

private:
    Engine::Ref<UnitSpawnController> spawnController;
    float maxTime = 0.0f;
    bool hasVf = false;
    Engine::Vector2 beginPosition;
    Engine::Vector2 endPosition;
    float distance = 0.0f;
};

}  // namespace Torvane::Core
