#pragma once

namespace Torvane::Engine {

/// Where a system runs among the others; the frame calls systems in this order, and in
/// registration order within one slot.
enum class SystemOrder {
    Physics,     // trigger enter/exit after each fixed step
    Animation,   // animators; their events fire in step 8
    Particles,
    Tweens,
    Navigation,  // crowd update and agent sync
    Audio,
    Render,      // front end only
};

/// A subsystem driven by the frame loop. Every hook is empty by default.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Step 2, right after the input snapshot (the UI's pointer pass).
    virtual void AfterInput() {}
    /// Step 5, after the FixedUpdate pass of each fixed step.
    virtual void AfterFixedStep() {}
    /// Step 8, after Update and the frame routines.
    virtual void Update() {}
    /// Step 10, after LateUpdate.
    virtual void Render() {}
    /// Engine::Reset, after the world has been torn down: drop all per-world state.
    virtual void Reset() {}
};

}  // namespace Torvane::Engine
