#pragma once

#include "engine/core/behaviour.h"

namespace Torvane::Core {

/// One of the user's battle abilities (placing buildings, moving the camera, upgrading,
/// spells) that the user controller switches on and off as a group.
class UserAbility : public Engine::Behaviour {
public:
    ~UserAbility() override;

    virtual void Unlock() = 0;
    virtual void Lock() = 0;
};

}  // namespace Torvane::Core
