#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "progression/player_data.h"

namespace Torvane::Core::EventsBus::Events {
class GameEndEvent;
}

namespace Torvane {

class SceneManager;
class TalantPoolManager;
class TalantsGenerator;

/// Keeps the player progress record (talents, talent cards, the menu's rating) in one JSON
/// file of the data folder. A persistent launch object, registered as a global manager when
/// created. Every match end moves the rating and deals a talent card.
class PlayerProgress : public Engine::Behaviour {
public:
    // Editor fields.
    std::string playerProgressFileName = "PlayerProgress.json";
    int ratingDelta = 25;
    /// Countdown of a card dealt while no card pool is on screen (the pool's standartTime).
    int newCardSeconds = 3 * 60 * 60;
    Engine::Ref<SceneManager> sceneManager;  // the global one when unset

    PlayerData& Data() { return data; }
    const PlayerData& Data() const { return data; }
    int RatingDelta() const { return ratingDelta; }

    /// Writes the record to its file. False (with an error logged) when it could not be written.
    bool Save();
    /// Store the list into the record and save.
    void SetTalants(std::vector<int> levels);
    void SetWeigths(std::vector<int> weights);

    /// On a win the rating grows by ratingDelta; on a loss it shrinks by as much, not below 0.
    /// Then a card is dealt (unless a card pool on screen deals it) and the record saved.
    void OnGameEnd(const Core::EventsBus::Events::GameEndEvent& gameEndEvent);
    /// Puts a card of `seconds` into the first free slot of the record, first bringing the
    /// counting card up to date with the time since the last recorded state. False when
    /// every slot holds a card.
    bool DealCard(int seconds);

    /// The card pool on screen, which deals and counts itself while it lives.
    void SetCardPool(TalantPoolManager* pool);

    /// Registers globally and loads (or creates) the record.
    void Awake() override;
    /// Finds the generator, listens for match ends (again after every scene load: the bus is
    /// emptied between states).
    void Start() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void Load();
    void ListenForGameEnd();
    void OnSceneLoaded(const std::string& sceneName);

    Engine::Ref<TalantsGenerator> generator;
    PlayerData data;
    Engine::Ref<TalantPoolManager> cardPool;
    bool registered = false;
};

}  // namespace Torvane
