#pragma once

#include <memory>

#include "engine/core/engine_system.h"

namespace Torvane::Engine {

/// The frame loop. Frame(unscaledDt) runs, in this order:
///  1. tasks whose real-time delay is due;
///  2. the input snapshot (and the back key), then systems' AfterInput (UI pointer events);
///  3. scene load progress and completion;
///  4. Start of behaviours not yet started;
///  5. fixed steps (FixedUpdate, then systems' AfterFixedStep), at most 5 per frame;
///  6. Update;
///  7. routines waiting on the next frame, on scaled or real seconds, or on a condition;
///  8. systems' Update (animation, particles, tweens, navigation, audio);
///  9. LateUpdate;
/// 10. systems' Render;
/// 11. routines waiting for the end of the frame;
/// 12. deferred destroys.
class Engine {
public:
    /// Runs one frame of `unscaledDt` seconds (not negative, finite). Not re-entrant.
    static void Frame(float unscaledDt);

    /// Back to a fresh start for tests: destroys every object (their OnDisable and
    /// OnDestroy run), stops all routines and tasks, and resets time, the clock (stepped,
    /// at 0), input (no source), the screen and the scene manager; then calls every
    /// system's Reset. Registered systems and scenes stay registered.
    static void Reset();

    /// Adds a system at its place in the order; adding one twice does nothing.
    static void RegisterSystem(std::shared_ptr<EngineSystem> system, SystemOrder order);
    static void UnregisterSystem(const EngineSystem& system);

    static bool inFrame();
};

}  // namespace Torvane::Engine
