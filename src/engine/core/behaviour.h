#pragma once

#include <cstddef>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/task.h"

namespace Torvane::Engine {

class Collider;

/// A component with an `enabled` flag and the lifecycle hooks, all empty by default.
/// Order: Awake when its object first becomes active (after the whole prefab or scene
/// tree exists), OnEnable each time it becomes active and enabled, Start once before its
/// first FixedUpdate/Update, then FixedUpdate, Update and LateUpdate every frame while
/// active and enabled; OnDisable when it stops being so, OnDestroy when destroyed (only if
/// it ever woke).
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    /// Disabling calls OnDisable and stops the frame hooks; routines keep running.
    void SetEnabled(bool enabled);
    /// Enabled, on an active object, and woken.
    bool isActiveAndEnabled() const { return active_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}

    /// Runs the routine at once up to its first wait, then from the frame loop. It stops
    /// when this object is deactivated or destroyed (not when this behaviour is disabled).
    /// On an inactive object the routine is not started: an error is logged and the
    /// handle is empty.
    RoutineHandle StartCoroutine(Routine routine);
    /// Stops one of this behaviour's routines; a finished or foreign handle is ignored.
    /// A routine that stops itself runs on to its next wait.
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    /// Runs the task at once up to its first delay; later steps resume at the start of a
    /// frame. Cancelled when this behaviour is destroyed, not when it is deactivated.
    TaskHandle StartTask(Task task);

protected:
    Behaviour() = default;

private:
    friend class World;
    friend class RoutineScheduler;

    bool enabled_ = true;
    bool awoken_ = false;
    bool active_ = false;  // OnEnable called without a matching OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    std::size_t worldIndex_ = 0;
    std::size_t hookIndex_[3] = {0, 0, 0};  // places in the world's per-hook lists
    int routineCount_ = 0;
    int taskCount_ = 0;
};

}  // namespace Torvane::Engine
