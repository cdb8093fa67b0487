#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"

namespace Torvane::UI {

/// An overlay inside a scene, shown by activating its object. Subscribers of OnOpen and
/// OnClosed live for one showing: Close drops them all.
class Popup : public Engine::Behaviour {
public:
    Engine::Event<> OnClosed;
    Engine::Event<> OnOpen;

    /// Activates the object, then raises OnOpen.
    virtual void Show();
    /// Deactivates the object, raises OnClosed, and drops every subscriber the two events
    /// had when Close began (handlers that show the popup again keep their new ones).
    virtual void Close();
};

}  // namespace Torvane::UI
