#pragma once

#include <memory>
#include <optional>

#include "engine/core/behaviour.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Torvane::Engine {
class Component;
class ScriptedInputSource;
}  // namespace Torvane::Engine

namespace Torvane::UI {
class SpellButton;
}

namespace Torvane::Content {

/// Plays the user's side of a duel through scripted input only, as a person on the desktop
/// would: it pans the camera by dragging the field to where it wants to act, casts a ready
/// spell where it pays (an area spell over the thickest group of enemies, the lightning on
/// the strongest enemy, the cold bolt on an enemy building or on the castle its units
/// storm, the defence over its units in a fight), upgrades a building whose arrow shows,
/// and drags a building it can pay from the build bar onto the next site of the own half,
/// keeping its three kinds even. At the end it taps through the award panel. Screen points
/// come from the battle camera and the widgets' rectangles. Decisions are drawn from
/// Engine::Random, so a seed plays the same duel.
class Autoplayer : public Engine::Behaviour {
public:
    static constexpr float kThinkSeconds = 1.0f;   // game time between two decisions
    static constexpr int kDragFrames = 8;
    static constexpr int kPanFrames = 10;
    static constexpr float kAwardTapSeconds = 0.5f;  // real time between taps on the award panel

    /// Installs its scripted input as the input source; the mouse also reports as a finger,
    /// as the desktop front end reports it, so that a drag on the field pans the camera.
    void Awake() override;
    void Update() override;

    int BuildAttempts() const { return buildAttempts; }
    int SpellAttempts() const { return spellAttempts; }
    int UpgradeAttempts() const { return upgradeAttempts; }
    int Pans() const { return pans; }

private:
    enum class Upgrade { None, Opened, Tapped };
    struct SpellPlan {
        UI::SpellButton* button = nullptr;
        Engine::Vector3 target;
    };

    void Decide();
    bool TryBuild();
    bool TryCast();
    bool TryOpenUpgrade();
    void HandleUpgradePanel();
    std::optional<SpellPlan> PlanSpell() const;
    /// Pans towards world z `z` unless it is on screen already; true when it panned.
    bool LookAt(float z);
    std::optional<Engine::Vector2> OnScreen(Engine::Vector3 world) const;
    std::optional<Engine::Vector3> Ground(Engine::Vector2 screen) const;
    static Engine::Vector2 CenterOf(Engine::Component& widget);

    std::shared_ptr<Engine::ScriptedInputSource> input;
    float thinkTimer = 2.0f;  // the interface shows shortly after the load
    float awardTimer = 0.0f;
    int nextSite = 0;
    int buildAttempts = 0;
    int spellAttempts = 0;
    int upgradeAttempts = 0;
    int pans = 0;
    Upgrade upgrade = Upgrade::None;
};

}  // namespace Torvane::Content
