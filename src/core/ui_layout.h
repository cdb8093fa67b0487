#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Torvane::Engine {
class Canvas;
}

namespace Torvane::Core {

/// Base of screen layouts: shows and hides a screen by switching its canvas component;
/// the object stays active, so its scripts keep running.
class UILayout : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Canvas> canvas;

    /// SetCanvasEnabled(true).
    virtual void Show();
    /// SetCanvasEnabled(false).
    virtual void Hide();
    /// Without a canvas the error names the layout's object and nothing changes.
    virtual void SetCanvasEnabled(bool enabled);
};

}  // namespace Torvane::Core
