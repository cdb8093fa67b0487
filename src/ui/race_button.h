#pragma once

#include <array>
#include <memory>

#include "data/race.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Torvane::Engine {
class Button;
class GameObject;
class Image;
struct Sprite;
}  // namespace Torvane::Engine

namespace Torvane {

class RaceChosenEvent;
class RaceConfig;

/// The main screen's race toggle: shows the current race and switches to the other one
/// when pressed, announcing the choice and storing it under "LastRace".
class RaceButton : public Engine::Behaviour {
public:
    // Editor fields.
    Engine::Ref<Engine::Image> raceImage;
    std::array<const RaceConfig*, 2> raceConfigs{};                   // Kingdom, Immortals
    std::array<std::shared_ptr<const Engine::Sprite>, 2> sideSprites;  // one per race, same order
    Engine::Ref<Engine::Button> button;                               // bound to OnPressed
    Engine::Ref<Engine::GameObject> lockObject;

    Torvane::Race Race() const { return race; }
    bool Locked() const { return locked; }
    /// The last switch came from this button.
    bool WasMe() const { return wasMe; }

    void OnPressed();
    /// Interactable exactly when not locked; the lock shown exactly when locked.
    void Lock(bool locked);

    void Awake() override;
    /// The stored race ("LastRace"; Kingdom when absent), its picture, and listening for choices.
    void Start() override;
    void OnDestroy() override;

private:
    void OnRaceChosen(const RaceChosenEvent& event);
    void ShowRace();
    void StoreRace() const;

    Torvane::Race race = Torvane::Race::Kingdom;
    bool wasMe = true;
    bool locked = false;
    bool subscribed = false;
};

}  // namespace Torvane
