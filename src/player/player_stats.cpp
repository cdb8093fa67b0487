/*
 * Keeps the mana as a float so that small per-frame refills add up, while prices and the cap are
 * whole numbers. A payment either takes the full amount or takes nothing and goes through
 * NotEnoughMana, which tells listeners and shows a message.
 */
#include "player/player_stats.h"

#include "core/pool.h"
#include "engine/core/debug.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "player/not_enogh_text.h"
#include "data/warleader_stats.h"

namespace Torvane {

void PlayerStats::Init(const Warleaders::WarleaderStats& stats) {
    maxMana = stats.StartMana;
    mana = static_cast<float>(stats.StartMana);
    manaRestore = stats.ManaRestore;
}

void PlayerStats::Update() {
    // The cap only stops the refill and never trims the mana, so points above it from ReturnMana
    // are kept until spent.
    if (mana < static_cast<float>(maxMana)) mana += manaRestore * Engine::Time::deltaTime();
}

bool PlayerStats::TryConsumeMana(int amount) {
    // Compares the exact value: 9.9 mana does not pay for 10, which agrees with Mana() showing 9.
    if (mana >= static_cast<float>(amount)) {
        mana -= static_cast<float>(amount);
        OnManaSucced.Invoke();
        return true;
    }
    NotEnoughMana();
    return false;
}

void PlayerStats::ReturnMana(int amount) { mana += static_cast<float>(amount); }

void PlayerStats::NotEnoughMana() {
    Engine::RectTransform* holder = gameUIHolder.Get();
    // The pool is asked only when there is a holder, so no message is taken out that could not be
    // placed.
    NotEnoghText* message = holder ? Core::Pool::I().Get<NotEnoghText>() : nullptr;
    // Raised before the checks below, so listeners hear of the failure even when no message can be
    // shown.
    OnManaFail.Invoke();
    if (!holder) {
        Engine::Debug::LogError("PlayerStats '{}': gameUIHolder is not set; \"{}\" is not shown", name(),
                                notEnoghManaText);
        return;
    }
    // The pool had none to give, so a new message is made from the prefab.
    if (!message) {
        if (notEnoghText.empty()) {
            Engine::Debug::LogError("PlayerStats '{}': notEnoghText is not set; \"{}\" is not shown", name(),
                                    notEnoghManaText);
            return;
        }
        Engine::GameObject& created = Engine::World::Instantiate(notEnoghText, holder);
        message = created.GetComponent<NotEnoghText>();
        if (!message) {
            Engine::Debug::LogError("PlayerStats '{}': notEnoghText '{}' has no NotEnoghText", name(),
                                    notEnoghText.name());
            // Without this, each failed payment would leave another useless copy under the holder.
            Engine::World::Destroy(created);
            return;
        }
    }
    message->Init(notEnoghManaText, *holder, kNotEnoughManaTime);
}

}  // namespace Torvane
