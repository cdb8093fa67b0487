#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Torvane::Engine {
class GameObject;
}

namespace Torvane {

/// The confirmation field of the end-of-match screen: the campaign's buttons or the duel's.
class AgreeField : public Engine::Behaviour {
public:
    // Editor fields.
    Engine::Ref<Engine::GameObject> mapButtonsHolder;
    Engine::Ref<Engine::GameObject> pvpButtonsHolder;

    /// The map buttons, not the duel's.
    void SetMapView();
    /// The duel's buttons, not the map's.
    void SetPVPView();
};

}  // namespace Torvane
