#pragma once

#include "engine/core/behaviour.h"

namespace Torvane {

/// Would start an online game; the game has none, so it does nothing.
class GameStarter : public Engine::Behaviour {
public:
    void StartMultiplayerGame() {}
};

}  // namespace Torvane
