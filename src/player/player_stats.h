#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"

namespace Torvane::Engine {
class RectTransform;
}

namespace Torvane::Warleaders {
struct WarleaderStats;
}

namespace Torvane {

/// The user's mana: refills over time up to the cap and pays for spells.
class PlayerStats : public Engine::Behaviour {
public:
    Engine::Event<> OnManaFail;    ///< a spell could not be paid for
    Engine::Event<> OnManaSucced;  ///< a spell was paid for
    int maxMana = 0;
    float mana = 0.0f;
    float manaRestore = 0.0f;    ///< mana per second
    Engine::Prefab notEnoghText;  ///< the missing-mana message (a NotEnoghText)
    /// Where floating messages are placed: the battle interface's holder. Set by the scene
    /// until the user controller hands over its own.
    Engine::Ref<Engine::RectTransform> gameUIHolder;
    std::string notEnoghManaText = "Not enogh mana!";

    /// The whole mana points (fractions cut off).
    int Mana() const { return static_cast<int>(mana); }
    int MaxMana() const { return maxMana; }

    /// A battle begins with full mana: the cap and the mana are the warleader's StartMana.
    void Init(const Warleaders::WarleaderStats& stats);
    /// Pays `amount` when there is that much mana (OnManaSucced); otherwise NotEnoughMana.
    bool TryConsumeMana(int amount);
    /// Gives mana back with no cap: the total may end above MaxMana.
    void ReturnMana(int amount);
    /// Raises OnManaFail and shows the missing-mana message.
    void NotEnoughMana();

    /// Refills while below the cap. The last step may pass it slightly.
    void Update() override;

    static constexpr float kNotEnoughManaTime = 1.0f;  // seconds before the message fades
};

}  // namespace Torvane
