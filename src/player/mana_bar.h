#pragma once

#include <array>
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Torvane::Engine {
class Image;
struct Sprite;
}  // namespace Torvane::Engine

namespace Torvane {

class PlayerController;
class PlayerStats;

/// Shows the user's whole mana points as a fill, and turns red for a while after a spell
/// could not be paid for.
class ManaBar : public Engine::Behaviour {
public:
    static constexpr int kNormalLook = 0;
    static constexpr int kNotEnoughLook = 1;

    Engine::Ref<Engine::Image> progressBar;  ///< its fill shows the mana
    Engine::Ref<Engine::Image> manaBase;     ///< the image behind it
    Engine::Ref<PlayerController> playerController;
    std::array<std::shared_ptr<const Engine::Sprite>, 2> barSprites;   ///< normal look, "not enough" look
    std::array<std::shared_ptr<const Engine::Sprite>, 2> baseSprites;  ///< the same for the base
    int numerOfBadClicks = 0;

    /// Listens for failed payments of the controller's mana.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// The "not enough" look for a second after the last failed payment.
    void SetBadMana();
    void SetGoodMana();

    static constexpr float kBadLookTime = 1.0f;

private:
    Engine::Routine WaitBadLook();
    void SetLook(int look);

    Engine::Ref<PlayerStats> subscribedStats;
};

}  // namespace Torvane
