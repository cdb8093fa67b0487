#pragma once

#include <array>
#include <string>

#include "data/camera_mover_settings.h"
#include "engine/core/input.h"
#include "engine/core/ref.h"
#include "engine/core/behaviour.h"

namespace Torvane::Engine {
class GameObject;
class Text;
}  // namespace Torvane::Engine

namespace Torvane::UI {

/// The developer's camera-speed panel, shown and hidden with toggleKey: steps each value of
/// the camera settings up and down, and saves them for the rest of the run (the keyboard pan
/// of every later battle uses them) or puts the asset's values back. Only built when the game
/// runs with its debug tools on.
class CameraSpeedPanel : public Engine::Behaviour {
public:
    enum class Field { ScreenSensibility, Speed, TimeUntillBoost, BoostedSpeed };
    static constexpr int kFieldCount = 4;

    // Editor fields.
    Engine::KeyCode toggleKey = Engine::KeyCode::F5;
    Engine::Ref<Engine::GameObject> panel;
    const CameraMoverSettings* asset = nullptr;               // the shipped values
    std::array<Engine::Ref<Engine::Text>, kFieldCount> valueLabels;  // in Field order
    Engine::Ref<Engine::Text> stateLabel;                     // "saved" or "not saved"

    /// The step and limits of a field.
    struct Range {
        float step, min, max;
    };
    static Range RangeOf(Field field);
    static const char* NameOf(Field field);

    void Toggle();
    bool Shown() const;
    /// One step of `field` up (`direction` 1) or down (-1), within its limits.
    void Change(Field field, int direction);
    /// The edited values hold for the rest of the run.
    void Save();
    /// The asset's values again, for the panel and the run.
    void Restore();

    const CameraMoverSettings& Editing() const { return editing; }
    bool Unsaved() const { return unsaved; }

    void Start() override;
    void Update() override;

private:
    static float& Value(CameraMoverSettings& settings, Field field);
    void Refresh();

    CameraMoverSettings editing;
    bool unsaved = false;
};

}  // namespace Torvane::UI
