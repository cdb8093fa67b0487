#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Torvane {

class PlayerStats;

/// The common base of the side controllers (the user's and the computer opponents').
class PlayerController : public Engine::Behaviour {
public:
    Engine::Ref<Torvane::PlayerStats> playerStats;  ///< set by the scene

    /// The side's mana, or null when none is set or it is gone.
    Torvane::PlayerStats* PlayerStats() const;
};

}  // namespace Torvane
