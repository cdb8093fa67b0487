#pragma once

#include "engine/core/behaviour.h"

namespace Torvane {

/// Base of the upgrade panel's slots: shown and hidden by activating the slot's object.
class BuildingButton : public Engine::Behaviour {
public:
    virtual void Show();
    virtual void Hide();
};

}  // namespace Torvane
