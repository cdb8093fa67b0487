#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/vector3.h"

namespace Torvane::Engine {
class Transform;
}

namespace Torvane {

/// The two places where the castles stand; one per battle scene.
class CastlesPosProvider : public Engine::Behaviour {
public:
    /// The provider created last; null when none lives.
    static CastlesPosProvider* I();

    Engine::Transform* userCastlePos = nullptr;  // editor
    Engine::Transform* botCastlePos = nullptr;   // editor

    Engine::Transform& GetPlayerCastlePos() const;
    Engine::Transform& GetBotCastlePos() const;

    void Awake() override;
};

}  // namespace Torvane
