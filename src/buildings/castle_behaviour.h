#pragma once

#include "engine/behaviour.h"
#include "engine/ref.h"

namespace Torvane {

class Castle;

/// Points a scene object at its castle; nothing more.
class CastleBehaviour : public Engine::Behaviour {
public:
    Engine::Ref<Castle> castle;  // editor
};

}  // namespace Torvane
