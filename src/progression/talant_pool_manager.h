#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Torvane::Core::EventsBus::Events {
class GameEndEvent;
}

namespace Torvane {

class PlayerProgress;
class TalantCard;

/// The four talent card slots of the menu: restores them from the progress record, keeps at
/// most one countdown running, and deals a card on every match end while it is on screen.
/// Registered in the current state's registry.
class TalantPoolManager : public Engine::Behaviour {
public:
    // Editor fields.
    std::vector<Engine::Ref<TalantCard>> talantCards;  // in slot order
    int standartTime = 3 * 60 * 60;                    // countdown of a new card, seconds
    int maxOcupied = 4;                                // slots restored at start
    Engine::Ref<PlayerProgress> playerProgress;        // the global one when unset

    int WorkingIndex() const { return workingIndex; }
    PlayerProgress* Progress() const;

    /// False while another slot counts down; otherwise makes `index` the counting slot (also
    /// in the record) and returns true.
    bool CanWork(int index);
    void ResetIndex();
    /// Gives the first free card a countdown of standartTime; nothing when every slot is taken.
    void InitNewCard();
    /// Shows the card of `index` as the record stores it; the counting slot first loses the
    /// seconds that passed since the record's time stamp.
    void InitExistingCard(int index);
    /// Whole seconds since the record's time stamp (halves to even; 0 if the clock went back).
    int GetSecondsPaseed() const;

    void Awake() override;
    /// Finds the record, listens for match ends and restores every slot.
    void Start() override;
    /// Stores the time stamp, the counting slot and the cards' times.
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void OnGameEnd(const Core::EventsBus::Events::GameEndEvent& gameEndEvent);
    void StoreState();

    int workingIndex = -1;
    bool started = false;
};

}  // namespace Torvane
