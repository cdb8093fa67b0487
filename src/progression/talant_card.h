#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/vector3.h"

namespace Torvane::Engine {
class Button;
class GameObject;
class Text;
}  // namespace Torvane::Engine

namespace Torvane {

class PlayerProgress;
class TalantPoolManager;
class TalantsGenerator;

/// One talent card slot: free (0), counting down (seconds left) or ready (-1). A ready card
/// opens into a talent when pressed; a pressed card that is not counting starts its
/// countdown if no other slot counts.
class TalantCard : public Engine::Behaviour {
public:
    static constexpr int SECONDS_IN_DAY = 86400;
    static constexpr float kWorkingScale = 1.05f;

    // Editor fields.
    Engine::Ref<Engine::Text> timeText;
    Engine::Ref<Engine::Text> attentionText;  // shown when the card is ready
    Engine::Ref<TalantPoolManager> poolManager;
    Engine::Ref<Engine::Button> button;        // bound to OnPressed
    Engine::Ref<Engine::GameObject> cardView;  // what shows a card in the slot; the object itself when unset

    int TimeUntilOpened() const { return timeUntilOpened; }
    bool IsReady() const { return isReady; }
    int Index() const { return index; }
    bool Shown() const;

    /// Shows a card of `time` seconds in slot `slot`; 0 or less makes it ready at once.
    void Init(int time, int slot);
    /// Slot `slot` holds no card: nothing shown.
    void InitFree(int slot);
    void OnPressed();
    void StartWorking();
    /// Ready: the attention label instead of the time.
    void ChangeStatus();
    void Activate();
    /// The slot is free again: time 0, stored, the card hidden.
    void Deactivate();
    void ShowTime();
    /// Enlarged while counting or ready.
    void SetState();

    /// "1D 1h ", "60m 0s", "2m 5s", "59s": days, then hours (and nothing finer), or minutes
    /// and seconds.
    static std::string IntToRealTimeString(int seconds);

    void Awake() override;
    void Start() override;
    /// A counting card whose object was switched off and on counts on.
    void OnEnable() override;
    void OnDisable() override;
    /// Writes its time into the record and saves.
    void OnDestroy() override;

private:
    Engine::Routine Countdown();
    void Store();
    PlayerProgress* Progress() const;
    Engine::GameObject& View();

    int timeUntilOpened = 0;
    int index = -1;
    bool isReady = false;
    Engine::Vector3 baseScale{1.0f, 1.0f, 1.0f};
    Engine::RoutineHandle countdown;
    Engine::Ref<TalantsGenerator> talantsGenerator;
};

}  // namespace Torvane
