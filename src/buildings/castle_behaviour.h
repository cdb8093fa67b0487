#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Torvane {

class Castle;

/// Points a scene object at its castle; nothing more.
class CastleBehaviour : public Engine::Behaviour {
public:
    Engine::Ref<Castle> castle;  // editor
};

}  // namespace Torvane
