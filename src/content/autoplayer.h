#pragma once

#include <memory>
#include <optional>

#include "engine/behaviour.h"
#include "engine/vector2.h"
#include "engine/vector3.h"

namespace Torvane::Engine {
class Component;
class ScriptedInputSource;
}  // namespace Torvane::Engine

namespace Torvane::Content {

/// Plays the user's side of a battle (the duel or a campaign level) through scripted input
/// only, as a person would: drags a
/// building it can pay from the build bar onto the next site of the own half, taps an own
/// building and one of the upgrade panel's slots, presses a ready spell button and releases
/// it over an enemy on screen, and taps through the award panel at the end. Screen points
/// come from the battle camera and the widgets' rectangles. Decisions are drawn from
/// Engine::Random, so a seed plays the same duel.
class Autoplayer : public Engine::Behaviour {
public:
    static constexpr float kThinkSeconds = 1.0f;   // game time between two decisions
    static constexpr int kDragFrames = 8;
    static constexpr float kAwardTapSeconds = 0.5f;  // real time between taps on the award panel

    /// Installs its scripted input as the input source.
    void Awake() override;
    void Update() override;

    int BuildAttempts() const { return buildAttempts; }
    int SpellAttempts() const { return spellAttempts; }
    int UpgradeAttempts() const { return upgradeAttempts; }

private:
    enum class Upgrade { None, Opened, Tapped };

    void Decide();
    void DecideInLevel();
    bool TryBuild();
    bool TryCast();
    bool TryOpenUpgrade();
    void HandleUpgradePanel();
    std::optional<Engine::Vector2> OnScreen(Engine::Vector3 world) const;
    static Engine::Vector2 CenterOf(Engine::Component& widget);

    std::shared_ptr<Engine::ScriptedInputSource> input;
    float thinkTimer = 2.0f;  // the interface shows shortly after the load
    float awardTimer = 0.0f;
    int nextSite = 0;
    int buildAttempts = 0;
    int spellAttempts = 0;
    int upgradeAttempts = 0;
    Upgrade upgrade = Upgrade::None;
};

}  // namespace Torvane::Content
