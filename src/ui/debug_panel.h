#pragma once

#include <vector>

#include "data/team.h"
#include "engine/core/input.h"
#include "engine/core/ref.h"
#include "engine/core/behaviour.h"

namespace Torvane::Engine {
class GameObject;
class Text;
}  // namespace Torvane::Engine

namespace Torvane::Config {
class BaseUnitConfig;
}

namespace Torvane {
class Unit;
class UserController;
}  // namespace Torvane

namespace Torvane::UI {

/// The developer's battle panel, shown and hidden with toggleKey: spawn a unit of any kind
/// for either side in front of its castle, give the user gold and mana, kill every unit on
/// the field, and run the battle from a quarter to four times its speed. Only built when the
/// game runs with its debug tools on.
class DebugPanel : public Engine::Behaviour {
public:
    // Editor fields.
    Engine::KeyCode toggleKey = Engine::KeyCode::F4;
    Engine::Ref<Engine::GameObject> panel;               // shown and hidden by the key
    std::vector<Config::BaseUnitConfig*> unitConfigs;    // the kinds that can be spawned, in order
    Engine::Ref<UserController> userController;          // whose mana is topped up
    Engine::Ref<Engine::Text> unitLabel;
    Engine::Ref<Engine::Text> teamLabel;
    Engine::Ref<Engine::Text> speedLabel;

    static constexpr int kGold = 500;
    static constexpr int kMana = 50;
    static constexpr float kSpeeds[] = {0.25f, 0.5f, 1.0f, 2.0f, 4.0f};
    static constexpr float kSpawnDistance = 6.0f;  // in front of the castle, towards the middle

    void Toggle();
    bool Shown() const;
    /// The next (`step` 1) or previous (-1) unit kind.
    void NextUnit(int step);
    /// Team1 to Team2 and back.
    void SwitchTeam();
    /// A unit of the chosen kind for the chosen side in front of that side's castle place,
    /// announced as a produced one; null, with an error logged, when there is no kind or place.
    Unit* SpawnUnit();
    void AddGold();
    void AddMana();
    /// Every living unit of both sides dies (no bounty); the number killed.
    int KillAll();
    /// One speed up (`step` 1) or down (-1), within kSpeeds.
    void ChangeSpeed(int step);

    const Config::BaseUnitConfig* ChosenUnit() const;
    Torvane::Team ChosenTeam() const { return team; }
    float Speed() const { return kSpeeds[speedIndex]; }

    void Start() override;
    void Update() override;

private:
    void Refresh();

    int unitIndex = 0;
    Torvane::Team team = Torvane::Team::Team2;
    int speedIndex = 2;  // normal speed
};

}  // namespace Torvane::UI
