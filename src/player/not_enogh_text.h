#pragma once

#include <string_view>

#include "engine/core/behaviour.h"

namespace Torvane::Engine {
class Text;
class Transform;
}  // namespace Torvane::Engine

namespace Torvane {

/// A message that rises from where it is placed and fades out ("Not enogh gold!").
/// Pooled: once faded it goes back to the pool, unless it is a custom one placed by hand.
class NotEnoghText : public Engine::Behaviour {
public:
    Engine::Text* text = nullptr;  ///< the label, in this object's tree
    float speed = 0.0f;            ///< upward speed, in the parent's units per second
    float fadeOutSpeed = 0.0f;     ///< alpha lost per second once the wait is over
    bool custom = false;           ///< placed by hand: not returned to the pool

    /// Shows `message` under `parent` at its origin, fully opaque; after `duration` seconds
    /// of game time it starts to fade. A message still on screen starts over.
    void Init(std::string_view message, Engine::Transform& parent, float duration);

    void Update() override;

private:
    Engine::Routine FadeOut(float duration);
    void SetAlpha(float alpha);
};

}  // namespace Torvane
